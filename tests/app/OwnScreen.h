#pragma once

#include <QSize>
#include <string>

// Tests that need a screen of a certain size run again, one at a time, in a child of this test
// program on an X server of their own (xvfb-run). The outer test asserts the child's exit status;
// the inner test runs only in such a child.

// Runs the test testName ("Suite.Name") of this program on its own X server with one screen of
// width x height; the child's exit status, or -1 when it could not run.
int RunOnOwnScreen(const std::string& testName, int width, int height);

// The screen size asked for when this process is such a child, else an empty size.
QSize OwnScreenSize();
