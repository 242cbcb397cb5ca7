// The windows on screens of different scales. The test runs on four offscreen
// screens side by side, at device pixel ratios 1, 2, 1.75 (a ratio with no
// prebuilt face) and 1.5 (a prebuilt face whose file name, unlike "@2x", does
// not tell Qt its ratio), and moves the main window from one to the next as a user
// would drag it. On each the window must show its face picture at the
// screen's own resolution, exactly as the face is drawn for that ratio; and
// the icons must offer pictures for the scales.
#include "assets/artwork.h"
#include "assets/resources.h"
#include "input/keytable.h"
#include "tests/ui/uitesthelpers.h"
#include "ui/helpwindow.h"
#include "ui/icons.h"

#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

using namespace uitest;

namespace {

constexpr double kRatios[] = {1, 2, 1.75, 1.5};
constexpr int kScreens = static_cast<int>(std::size(kRatios));

// Screens of 1000 x 1200 device pixels, side by side.
QByteArray screenConfiguration() {
    QByteArray screens;
    for (int i = 0; i < kScreens; ++i) {
        screens += QStringLiteral(R"(%1{"name": "screen%2", "x": %3, "y": 0, "width": 1000,)"
                                  R"( "height": 1200, "dpr": %4})")
                       .arg(i ? ", " : "")
                       .arg(i)
                       .arg(i * 1000)
                       .arg(kRatios[i])
                       .toUtf8();
    }
    return R"({"screens": [)" + screens + "]}";
}

QRawFont builtInFont() {
    return artwork::captionFont(assets::faceFontData());
}

QImage grabbed(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The face as it is drawn for a ratio, cut to what the window shows of it.
QImage expectedFace(double ratio, const QSize& shown) {
    return artwork::drawFace(builtInFont(), ratio)
        .convertToFormat(QImage::Format_RGB32)
        .copy(QRect(QPoint(0, 0), shown));
}

// How many 2 x 2 blocks on a key's caption are not one colour: none in a
// picture enlarged by doubling its pixels, many where the caption's edges are
// drawn at the finer grid.
struct BlockCount {
    int inked = 0;   // blocks with some of the caption in them
    int uniform = 0; // of those, blocks of one colour
};

BlockCount captionBlocks(const QImage& image, const calc::KeyDescription& key) {
    // Black captions on the light keys, white ones on the others.
    const auto isCaption = [light = key.style == calc::KeyStyle::Light](QRgb c) {
        return light ? qGray(c) < 90 : qGray(c) > 190;
    };
    BlockCount blocks;
    for (int y = key.area.top * 2; y < (key.area.top + key.area.height) * 2; y += 2) {
        for (int x = key.area.left * 2; x < (key.area.left + key.area.width) * 2; x += 2) {
            const QRgb block[] = {image.pixel(x, y), image.pixel(x + 1, y), image.pixel(x, y + 1),
                                  image.pixel(x + 1, y + 1)};
            if (std::none_of(std::begin(block), std::end(block), isCaption)) continue;
            ++blocks.inked;
            blocks.uniform += std::all_of(std::begin(block), std::end(block),
                                          [&](QRgb c) { return c == block[0]; });
        }
    }
    return blocks;
}

} // namespace

class ScaleTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void windowShowsItsPictureAtEveryRatio();
    void captionsAtRatio2AreDrawnNotDoubled();
    void windowIconsOfferSeveralSizes();
    void errorBoxIconAtRatio2IsDrawnNotEnlarged();

  private:
    void moveToScreen(int index);

    std::unique_ptr<MainWindow> window_;
};

void ScaleTest::init() {
    QCOMPARE(QGuiApplication::screens().size(), kScreens);
    window_ = std::make_unique<MainWindow>();
    window_->move(100, 100);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(window_->devicePixelRatioF(), 1.0);
}

void ScaleTest::cleanup() {
    window_.reset();
}

// Dragged onto another screen: Qt tells the window its new ratio, and the
// next paint is at that ratio.
void ScaleTest::moveToScreen(int index) {
    QScreen* screen = QGuiApplication::screens().at(index);
    window_->move(screen->geometry().topLeft() + QPoint(20, 20));
    QTRY_COMPARE(window_->screen(), screen);
    QTRY_COMPARE(window_->devicePixelRatioF(), kRatios[index]);
}

// The whole window, fresh, is the face picture and nothing else, at the
// screen's resolution: with the picture missing, or enlarged from ratio 1,
// this fails.
void ScaleTest::windowShowsItsPictureAtEveryRatio() {
    for (int i = 0; i < kScreens; ++i) {
        moveToScreen(i);
        const QImage shown = grabbed(*window_);
        const QSize device = (QSizeF(320, 521) * kRatios[i]).toSize();
        QCOMPARE(shown.size(), device);
        QVERIFY2(shown == expectedFace(kRatios[i], shown.size()),
                 qPrintable(QStringLiteral("ratio %1").arg(kRatios[i])));
    }
    // And back: the picture follows the window to a screen of ratio 1 again.
    moveToScreen(0);
    QVERIFY(grabbed(*window_) == expectedFace(1, QSize(320, 521)));
}

void ScaleTest::captionsAtRatio2AreDrawnNotDoubled() {
    const QImage atOne = grabbed(*window_);
    moveToScreen(1);
    const QImage atTwo = grabbed(*window_);
    QCOMPARE(atTwo.size(), QSize(640, 1042));
    const QImage doubled =
        atOne.scaled(atTwo.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    BlockCount all;
    for (const calc::KeyDescription& key : calc::kKeyTable) {
        const BlockCount native = captionBlocks(atTwo, key);
        const BlockCount enlarged = captionBlocks(doubled, key);
        QVERIFY2(enlarged.inked > 0 && enlarged.uniform == enlarged.inked, key.name);
        QVERIFY2(native.inked > 0 && native.uniform < native.inked, key.name);
        all.inked += native.inked;
        all.uniform += native.uniform;
    }
    // Drawn at the finer grid, the captions' edges run through most blocks.
    QVERIFY2(all.uniform * 2 < all.inked,
             qPrintable(
                 QStringLiteral("%1 of %2 blocks of one colour").arg(all.uniform).arg(all.inked)));
}

void ScaleTest::windowIconsOfferSeveralSizes() {
    const QIcon application = applicationIcon();
    const QList<QSize> sizes = application.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    // At ratio 1 the title bar's 32 pixels are the 16-colour picture itself.
    QCOMPARE(
        application.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
        QImage(assets::mainIcon(32)).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(application.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));

    window_->Label1Click();
    const QIcon help = window_->helpWindow()->windowIcon();
    for (int size : {16, 32, 48, 64, 96})
        QVERIFY2(help.availableSizes().contains(QSize(size, size)),
                 qPrintable(QString::number(size)));
    QCOMPARE(help.pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));
    QCOMPARE(help.pixmap(QSize(32, 32), 3.0).size(), QSize(96, 96));
}

// The error box over the window on the screen of ratio 2 shows its icon at
// twice its layout size, drawn at that grid: an enlarged 32-pixel picture
// would be all 2 x 2 blocks of one colour.
void ScaleTest::errorBoxIconAtRatio2IsDrawnNotEnlarged() {
    moveToScreen(1);
    QImage icon;
    int layoutSize = 0;
    whenMessageBoxOpens([&](QMessageBox* box) {
        QCOMPARE(box->icon(), QMessageBox::Critical);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        QVERIFY(label);
        QCOMPARE(label->pixmap().devicePixelRatio(), 2.0);
        icon = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        layoutSize = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    });
    for (const calc::Key key : {calc::Key::Digit8, calc::Key::Add, calc::Key::Digit0,
                                calc::Key::Percent}) // 8 + 0 %: division by zero
        window_->press(key);
    QVERIFY(layoutSize > 0);
    QCOMPARE(icon.size(), QSize(layoutSize, layoutSize) * 2);
    int inked = 0;
    int uniform = 0;
    for (int y = 0; y + 1 < icon.height(); y += 2) {
        for (int x = 0; x + 1 < icon.width(); x += 2) {
            const QRgb block[] = {icon.pixel(x, y), icon.pixel(x + 1, y), icon.pixel(x, y + 1),
                                  icon.pixel(x + 1, y + 1)};
            if (std::all_of(std::begin(block), std::end(block),
                            [](QRgb c) { return qAlpha(c) == 0; }))
                continue;
            ++inked;
            uniform += std::all_of(std::begin(block), std::end(block),
                                   [&](QRgb c) { return c == block[0]; });
        }
    }
    QVERIFY2(inked > layoutSize * layoutSize / 2 && uniform * 2 < inked,
             qPrintable(QStringLiteral("%1 of %2 blocks of one colour").arg(uniform).arg(inked)));
}

int main(int argc, char** argv) {
    QTemporaryFile config;
    if (!config.open() || config.write(screenConfiguration()) < 0 || !config.flush()) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication app(argc, argv);
    ScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scale_test.moc"
