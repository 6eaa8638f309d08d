#pragma once

class QDialog;

// Each time the dialog is shown, it is centred on its owner's window (kept on the owner's
// screen), whatever place the dialog or the window system would give it.
void KeepCentredOnOwner(QDialog& dialog);
