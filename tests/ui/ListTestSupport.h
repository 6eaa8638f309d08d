#pragma once

#include "ui/QorListCtrl.h"

#include <QImage>
#include <QTableWidget>
#include <string>
#include <vector>

// Lock image `index` as the lists must show it: its 24-pixel slice of bitmap 158, read straight
// from the resources, with the magenta key made transparent.
inline QImage ExpectedLockImage(int index)
{
    QImage strip = QImage(QStringLiteral(":/bmp/158.png")).convertToFormat(QImage::Format_ARGB32);
    QImage slice = strip.copy(index * 24, 0, 24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            if ((slice.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
                slice.setPixel(x, y, 0);
        }
    }
    return slice;
}

// The picture a row shows in its first column.
inline QImage ShownLockImage(const QTableWidget& list, int row)
{
    const QTableWidgetItem* cell = list.item(row, 0);
    if (!cell)
        return {};
    return cell->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

inline std::vector<std::string> RowTexts(const QTableWidget& list, int row)
{
    std::vector<std::string> texts;
    for (int c = 0; c < list.columnCount(); ++c)
        texts.push_back(list.item(row, c) ? list.item(row, c)->text().toStdString() : "<none>");
    return texts;
}

inline std::vector<std::string> ColumnTitles(const QTableWidget& list)
{
    std::vector<std::string> titles;
    for (int c = 0; c < list.columnCount(); ++c)
        titles.push_back(list.horizontalHeaderItem(c)->text().toStdString());
    return titles;
}

inline std::vector<int> ColumnWidths(const QTableWidget& list)
{
    std::vector<int> widths;
    for (int c = 0; c < list.columnCount(); ++c)
        widths.push_back(list.columnWidth(c));
    return widths;
}

// The background colour the view paints in a row (near the top-left corner of its second cell,
// clear of the text).
inline QRgb RowColour(QTableWidget& list, int row)
{
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualItemRect(list.item(row, 1));
    return image.pixel(cell.left() + 1, cell.top() + 2) & 0xFFFFFF;
}
