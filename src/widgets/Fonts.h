#pragma once

// Maps the face names the skin asks for onto fonts a Debian desktop has: "Arial" onto Liberation
// Sans (fonts-liberation2), "Arial Black" onto Liberation Sans as well (drawn at the heaviest
// weight it has). Safe to call more than once.
void InstallFontSubstitutes();
