#pragma once

// Process set-up that must happen before the QApplication exists.
void PrepareApplicationEnvironment();

// Set-up that must follow the QApplication's construction.
void FinishApplicationEnvironment();
