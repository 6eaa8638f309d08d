#pragma once

#include <QFont>
#include <QString>

// The font whose character cell (ascent + descent, the height of one line) comes nearest to
// cellHeight pixels: the other platform's font requests give that cell height, not Qt's pixel
// (em) size. "Arial" (Liberation Sans here) with a cell of 10 is 9 px, with 13 it is 12 px.
QFont FontWithCellHeight(const QString& family, int cellHeight);
