/*
 * Builds the about box from numbered strings, which AppString fetches when the box is constructed.
 * The constructor stacks the icon, product name and version, then the wrapped texts, the key table
 * and the OK button in one vertical layout. MakeKeyTable turns each entry of kKeyRows into a table
 * row, with KeyNames spelling out the keys. The layout fixes the dialog to the size its contents
 * ask for, so the table has to work out its own full height.
 */
#include "app/AboutDialog.h"

#include "app/MessageBoxes.h"
#include "app/ViewerVersion.h"
#include "settings/AppText.h"
#include "widgets/DialogCentre.h"
#include "widgets/SkinPalette.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 440;

QString AppString(int id)
{
    // fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(LoadAppString(id));
}

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Without this Qt guesses the format, and a string that looks like markup would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The keys of the window (CQorDlg::HandleKey) and the string of what each does.
struct KeyRow {
    // An initializer_list does not own its elements. The lists in kKeyRows last as long as that
    // array; a row filled from a local list would point at dead memory.
    std::initializer_list<QKeyCombination> keys;
    int action;
};

// The order here is the order on screen, and the table takes its row count from the array. The
// entries only describe keys: adding one binds nothing.
const KeyRow kKeyRows[] = {
    {{Qt::Key_Space}, 217},
    {{Qt::Key_Left, Qt::Key_Right}, 218},
    {{Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Right}, 294},
    {{Qt::Key_N, Qt::Key_P}, 310},
    {{Qt::Key_Plus, Qt::Key_Minus}, 219},
    {{Qt::Key_Comma, Qt::Key_Period}, 370},
    {{Qt::Key_0}, 371},
    {{Qt::Key_M}, 220},
    {{Qt::Key_F, Qt::Key_F11}, 221},
    {{Qt::Key_I, Qt::Key_O}, 359},
    {{Qt::CTRL | Qt::Key_E}, 360},
    {{Qt::CTRL | Qt::Key_O}, 222},
    {{Qt::CTRL | Qt::Key_Q}, 223},
    {{Qt::Key_Enter}, 224},
};

// The keys as the user's desktop names them, "Left, Right".
QString KeyNames(std::initializer_list<QKeyCombination> keys)
{
    // Each key gets a sequence of its own, since one QKeySequence of several keys means pressing
    // them one after another.
    QStringList names;
    for (const QKeyCombination key : keys)
        names << QKeySequence(key).toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(", "));
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(AppString(226));
    setPalette(SkinPalette());
    setAutoFillBackground(true);
    KeepCentredOnOwner(*this);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    if (owner && !owner->windowIcon().isNull()) {
        auto* icon = new QLabel(this);
        icon->setPixmap(owner->windowIcon().pixmap(64, 64));
        head->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* names = new QVBoxLayout;
    auto* product = new QLabel(QString::fromLatin1(kProductName), this);
    QFont bold = product->font();
    bold.setBold(true);
    // A 10 point font becomes 14 point.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    product->setFont(bold);
    names->addWidget(product);
    // The version goes in by text replacement, not printf formatting, so a string without %s is
    // simply shown unchanged.
    names->addWidget(WrappedLabel(AppString(212).replace(QStringLiteral("%s"),
                                                         QString::fromLatin1(kViewerVersion)),
                                  this));
    head->addLayout(names, 1);
    layout->addLayout(head);

    for (const int id : {213, 214, 215}) {
        QLabel* label = WrappedLabel(AppString(id), this);
        // A wrapping label can ask for a narrow width, and the dialog follows what its contents
        // ask for; this minimum keeps the lines long.
        label->setMinimumWidth(kTextWidth);
        layout->addWidget(label);
    }
    auto* keysTitle = new QLabel(AppString(216), this);
    keysTitle->setFont(QFont(font().family(), font().pointSize(), QFont::Bold));
    layout->addSpacing(6);
    layout->addWidget(keysTitle);
    layout->addWidget(MakeKeyTable());
    layout->addWidget(WrappedLabel(AppString(225), this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The label comes from the viewer's own strings, not from Qt's translation of the standard
    // button.
    buttons->button(QDialogButtonBox::Ok)->setText(AppString(107));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// A plain table of key and action: no editing, no selection, no scroll bars; as high as its rows.
QTableWidget* CAboutDialog::MakeKeyTable()
{
    const int rows = static_cast<int>(std::size(kKeyRows));
    auto* table = new QTableWidget(rows, 2, this);
    table->setObjectName(QLatin1String(AboutControl::Keys));
    table->setHorizontalHeaderLabels({AppString(227), AppString(228)});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < rows; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(KeyNames(kKeyRows[row].keys)));
        table->setItem(row, 1, new QTableWidgetItem(AppString(kKeyRows[row].action)));
    }
    // Column widths are settled first, then the first column gets two characters of extra space;
    // the second stretches over whatever width remains.
    table->resizeColumnsToContents();
    table->setColumnWidth(0, table->columnWidth(0) + 2 * fontMetrics().averageCharWidth());
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // With the scroll bars off, a row beyond the fixed height could not be reached, so header,
    // both frame edges and every row are added up. A header of 24, a frame of 1 and 14 rows of 24
    // give 24 + 2 + 336 = 362 pixels.
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < rows; ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
    table->setMinimumWidth(kTextWidth);
    return table;
}
