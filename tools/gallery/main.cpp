// velmor-gallery [OUT.png]: renders every picture of the skin, every image button in every state,
// the three glow texts, the compass frames and the window's bars into one PNG, on the window's
// near-black. Widgets are drawn as they draw themselves: the sheet adds no render hints.

#include "widgets/ColorMatrix.h"
#include "widgets/GdiPlusBitmap.h"
#include "widgets/GdipButton.h"
#include "widgets/GlowText.h"

#include "WindowBars.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <vector>

// TelemetryWidgets.cpp: draws the telemetry widgets from y on; returns the next free y.
int DrawTelemetryWidgets(QPainter& painter, int y);

namespace {

const QColor kWindow(5, 5, 5);
const QColor kLabel(150, 158, 168);

struct ButtonRow {
    const char* role;
    unsigned standard, alternate; // alternate 0: none
    int width, height;            // the size the window gives the button
};

const ButtonRow kButtons[] = {
    {"play / pause", 129, 132, 48, 48}, {"stop", 133, 0, 40, 40},
    {"slower", 137, 0, 40, 40},         {"faster", 136, 0, 40, 40},
    {"open", 139, 0, 48, 36},           {"snapshot", 140, 0, 48, 36},
    {"save as", 141, 0, 48, 36},        {"delete", 142, 0, 48, 36},
    {"configuration", 138, 0, 48, 36},  {"loop", 176, 143, 32, 32},
    {"KML", 145, 0, 32, 32},            {"map", 146, 0, 32, 32},
    {"G-sensor", 147, 0, 32, 32},       {"unlock", 148, 0, 32, 32},
    {"sound / mute", 156, 155, 12, 24}, {"close", 151, 0, 25, 25},
    {"maximise", 152, 0, 25, 25},       {"minimise", 153, 0, 25, 25},
    {"about", 154, 0, 25, 25},          {"small window", 1045, 0, 16, 16},
    {"medium window", 187, 0, 16, 16},  {"large window", 188, 0, 16, 16},
};

// A picture that fails to load is reported on stderr and the run goes on, so one missing resource
// does not cost the whole sheet. The exit status does not show it.
QImage Load(unsigned id, ResourceType type = ResourceType::Png)
{
    CGdiPlusBitmapResource bitmap;
    if (!bitmap.Load(id, type))
        std::fprintf(stderr, "missing picture %u\n", id);
    return bitmap.Image();
}

// Fast transformation repeats pixels without blending, so at factor 3 each one becomes a 3 x 3
// block and single pixels can be checked by eye.
QImage Zoomed(const QImage& image, int factor)
{
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The renderings of one real button, made as the window makes them.
std::vector<const QImage*> Renderings(QWidget& owner, CGdipButton& button, const ButtonRow& row)
{
    // The caller's owner is 8 pixels larger than the button each way, which leaves the margin of 4
    // used here.
    button.setParent(&owner);
    button.setGeometry(4, 4, row.width, row.height);
    button.SetImages(LoadedPicture(row.standard),
                     row.alternate ? LoadedPicture(row.alternate) : nullptr);
    owner.show();
    using enum ButtonRendering;
    std::vector<const QImage*> out;
    // This order is a contract with DrawButtons: it matches the column titles there, and indexes 0
    // and 4 are taken as the normal and the alternate normal picture. The pointers refer to what
    // the button returns by reference, so the button has to stay alive while they are used.
    for (ButtonRendering which : {Normal, Hot, Pressed, Grey, AltNormal, AltHot, AltPressed})
        out.push_back(&button.Rendering(which));
    return out;
}

// A painter with a running vertical position. The Draw functions share one Sheet, and each starts
// at the y the one before it left. Heading moves the position on by 46, while Label draws at the
// given baseline and leaves it alone. The painter is only borrowed and must outlive the sheet.
class Sheet {
public:
    explicit Sheet(QPainter& painter) : p_(painter) {}

    void Heading(const QString& text)
    {
        y_ += 18;
        p_.setPen(QColor(230, 234, 238));
        p_.setFont(QFont(QStringLiteral("Liberation Sans"), 13, QFont::Bold));
        p_.drawText(16, y_ + 16, text);
        y_ += 28;
    }
    void Label(int x, int y, const QString& text)
    {
        p_.setPen(kLabel);
        p_.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        p_.drawText(x, y, text);
    }
    // Returned by reference, so that callers move the position on themselves after drawing.
    int& Y() { return y_; }
    QPainter& Painter() { return p_; }

private:
    QPainter& p_;
    int y_ = 0;
};

void DrawButtons(Sheet& sheet)
{
    sheet.Heading(QStringLiteral("Image buttons: normal, hot, pressed, grey | alternate normal, hot, pressed | 3x"));
    const char* states[] = {"normal", "hot", "pressed", "grey", "alt", "alt hot", "alt pressed"};
    for (int i = 0; i < 7; ++i)
        sheet.Label(150 + i * 60, sheet.Y() + 8, QString::fromLatin1(states[i]));
    sheet.Y() += 16;
    for (const ButtonRow& row : kButtons) {
        QWidget owner;
        owner.resize(row.width + 8, row.height + 8);
        QPalette palette;
        palette.setColor(QPalette::Window, kWindow);
        owner.setPalette(palette);
        owner.setAutoFillBackground(true);
        // Declared after owner on purpose: locals are destroyed in reverse order, so the button
        // leaves its parent first. The other way round, owner would try to delete a child that
        // lives on the stack.
        CGdipButton button;
        const auto images = Renderings(owner, button, row);
        // The floor of 40 keeps room for the two label lines, whose baselines are at 20 and 34. A
        // 48-pixel button takes 3 * 48 + 10 = 154.
        const int rowHeight = std::max(row.height * 3, 40) + 10;
        sheet.Label(16, sheet.Y() + 20, QStringLiteral("%1  %2").arg(row.standard).arg(QString::fromLatin1(row.role)));
        if (row.alternate)
            sheet.Label(16, sheet.Y() + 34, QStringLiteral("alt %1").arg(row.alternate));
        // Renderings that do not exist are null and leave their column empty. The columns start at
        // 150 and step by 60, so the last one, 48 wide at most, ends at 558, before the enlarged
        // picture at 580.
        for (int i = 0; i < 7; ++i)
            if (!images[i]->isNull())
                sheet.Painter().drawImage(150 + i * 60, sheet.Y(), *images[i]);
        sheet.Painter().drawImage(580, sheet.Y(), Zoomed(*images[0], 3));
        if (!images[4]->isNull())
            sheet.Painter().drawImage(596 + row.width * 3, sheet.Y(), Zoomed(*images[4], 3));
        sheet.Y() += rowHeight;
    }
}

void DrawPictures(Sheet& sheet)
{
    QPainter& p = sheet.Painter();
    sheet.Heading(QStringLiteral("Pictures: GPS 150 lit / unlit, icon 128, check 161, locks 158, bar 189"));
    const QImage dish = Load(150);
    // A copy of the position: all the pictures of this block are placed relative to it, and the
    // sheet moves on only once they are drawn.
    const int y = sheet.Y();
    p.drawImage(16, y, dish);
    p.drawImage(56, y, ApplyColorMatrix(dish, kGreyMatrix));
    p.drawImage(96, y, Zoomed(dish, 3));
    p.drawImage(190, y, Zoomed(ApplyColorMatrix(dish, kGreyMatrix), 3));
    const QImage icon = Load(128);
    p.drawImage(290, y, icon.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    p.drawImage(396, y, icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    p.drawImage(396, y + 40, icon.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    p.drawImage(440, y, Load(161, ResourceType::Bitmap));
    p.fillRect(480, y, 96 * 3, 24 * 3, Qt::white);
    p.drawImage(480, y, Zoomed(Load(158, ResourceType::Bitmap), 3));
    QImage locks = Load(158, ResourceType::Bitmap).convertToFormat(QImage::Format_ARGB32);
    // Magenta is the key colour of this bitmap: the mask makes the matching pixels transparent.
    // The result is drawn once on the near-black and once on white, so that leftover fringes show
    // against either.
    locks.setAlphaChannel(locks.createMaskFromColor(qRgb(255, 0, 255), Qt::MaskOutColor));
    p.drawImage(480, y + 76, locks);
    p.fillRect(590, y + 76, 96, 24, Qt::white);
    p.drawImage(590, y + 76, locks);
    sheet.Y() += 110;
    sheet.Heading(QStringLiteral("Logo 157 (1325 x 607) at half size"));
    const QImage logo = Load(157);
    // At full size the logo, 1325 wide, would not fit the 1000-pixel sheet.
    p.drawImage(16, sheet.Y(), logo.scaled(logo.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    sheet.Y() += logo.height() / 2 + 8;
}

void DrawTitleBarAndGlow(Sheet& sheet)
{
    QPainter& p = sheet.Painter();
    sheet.Heading(QStringLiteral("Top of the window: logo, glow title, GPS, compass, speed, size and caption buttons"));
    p.drawImage(16, sheet.Y(), RenderTopBar(960));
    sheet.Y() += 90;

    sheet.Heading(QStringLiteral("Glow texts: speed 0 / 62 MPH / 156, video count while loading"));
    QImage glow(960, 110, QImage::Format_ARGB32_Premultiplied);
    glow.fill(kWindow);
    {
        // The inner block ends this painter before the image is drawn onto the sheet.
        QPainter g(&glow);
        const char* speeds[][2] = {{"  0", "Km/h"}, {" 62", "MPH"}, {"156", "Km/h"}};
        for (int i = 0; i < 3; ++i) {
            // Without the reset the translations would add up: the third speed would start at 10 +
            // 100 + 190 = 300 instead of 190.
            g.resetTransform();
            g.translate(10 + i * 90, 0);
            DrawGlowSpeed(g, QString::fromLatin1(speeds[i][0]), 0, 10, 20);
            DrawGlowSpeed(g, QString::fromLatin1(speeds[i][1]), 40, 18, 12);
        }
        g.resetTransform();
        g.translate(320, 0);
        DrawGlowVideo(g, QStringLiteral("%1\n").arg(1234), 10, 72);
    }
    p.drawImage(16, sheet.Y(), glow);
    sheet.Y() += 120;
}

void DrawBottomBar(Sheet& sheet)
{
    sheet.Heading(QStringLiteral("Bottom of the window: file, transport, sound and feature buttons, volume, grip"));
    sheet.Painter().drawImage(16, sheet.Y(), RenderBottomBar(960));
    sheet.Y() += 74;
}

void DrawCompass(Sheet& sheet)
{
    QPainter& p = sheet.Painter();
    sheet.Heading(QStringLiteral("Compass frames 167..174 at 48 and 32 px, and the grey rose (no fix)"));
    for (unsigned k = 0; k < 8; ++k) {
        const QImage frame = Load(167 + k);
        p.drawImage(16 + k * 60, sheet.Y(), frame);
        // The extra 8 pixels centre the 32-pixel copy under the 48-pixel frame.
        DrawImageScaled(p, frame, QRect(24 + k * 60, sheet.Y() + 56, 32, 32));
        sheet.Label(30 + k * 60, sheet.Y() + 104, QStringLiteral("%1").arg(167 + k));
    }
    // The grey rose has no picture of its own here: it is frame 167 put through the grey matrix.
    DrawImageScaled(p, ApplyColorMatrix(Load(167), kGreyMatrix), QRect(520, sheet.Y() + 56, 32, 32));
    sheet.Y() += 116;
}

} // namespace

int main(int argc, char** argv)
{
    // This has to happen before QApplication is constructed, which is when Qt picks its platform.
    // A value already in the environment wins, so the gallery can also run on a real display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery.png");

    // The height is a generous upper bound, cropped at the end; the present contents come to about
    // 4085 rows. Anything drawn below row 6000 would be lost, so raise it when sections are added.
    QImage sheetImage(1000, 6000, QImage::Format_ARGB32_Premultiplied);
    sheetImage.fill(kWindow);
    int height = 0;
    {
        QPainter painter(&sheetImage);
        Sheet sheet(painter);
        DrawTitleBarAndGlow(sheet);
        DrawBottomBar(sheet);
        DrawCompass(sheet);
        // The telemetry section works on the bare painter, with y passed by value, so its result
        // must be stored back or the pictures would be drawn over it.
        sheet.Y() = DrawTelemetryWidgets(painter, sheet.Y());
        DrawPictures(sheet);
        DrawButtons(sheet);
        // Taken inside the block because the sheet ends with it. The painter ends there too,
        // before the image is copied and saved.
        height = sheet.Y() + 16;
    }
    // Qt chooses the file format from the suffix of the name.
    if (!sheetImage.copy(0, 0, sheetImage.width(), height).save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
