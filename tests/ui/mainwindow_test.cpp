// The main window driven as a user drives it: clicks and key presses through
// the window, checked against what the display labels show.
#include "engine/fault.h"
#include "input/keytable.h"
#include "tests/ui/uitesthelpers.h"
#include "ui/facefont.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace uitest;

// init() gives each test a new window in the calculator's starting state, and the tests send their
// events to its QWindow, so Qt itself finds the label under the mouse or the widget for a key. The
// outcome is read from the labels, from the calculator's state or from a picture of the window.
// Several tests press the same keys on a separate calc::Calculator and compare the two states,
// which checks the window without repeating the engine's rules.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void windowIsFixedAndTitled();
    void controlsLieWhereTheFaceNeedsThem_data();
    void controlsLieWhereTheFaceNeedsThem();
    void controlsStackInOrder();
    void freshWindowShowsTheBareFace();
    void keyAreasAndHelpAreaAreNamedForAssistiveTechnology();
    void displayLabelsExposeTheirText();
    void pointingHandOverTheHelpAreaOnly();

    void everyKeyAreaPressesItsKey();
    void clicks_data();
    void clicks();
    void doubleClickOnMemoryStoreStoresThenClears();
    void memoryDotLiesOverTheMinusSign();
    void signLabelSizesItselfToItsText();
    void displayDrawsItsTextsOnTheFace_data();
    void displayDrawsItsTextsOnTheFace();
    void aKeyRepaintsOnlyTheLabelsThatChanged();

    void keySequences_data();
    void keySequences();
    void heldKeyRepeats();
    void keysOutsideTheMapAndFailedKeysAreNotUsedUp();

    void faultShowsTheErrorBoxOverAnUpToDateDisplay();
    void nothingReachesTheCalculatorWhileTheErrorBoxIsOpen();

  private:
    // Some tests replace this window with another in mid-test, so widget pointers and window
    // handles must be fetched again after that.
    std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void MainWindowTest::cleanup() {
    window_.reset();
}

void MainWindowTest::windowIsFixedAndTitled() {
    QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Калькулятор"));
    QCOMPARE(window_->size(), QSize(320, 521));
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    QCOMPARE(window_->minimumSize(), QSize(320, 521));
    QCOMPARE(window_->maximumSize(), QSize(320, 521));
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window_->palette().color(QPalette::Window), QColor(75, 73, 216));
}

void MainWindowTest::controlsLieWhereTheFaceNeedsThem_data() {
    QTest::addColumn<QRect>("rect");
    // The picture is six pixels wider than the window's 320, so its right edge is cut off. The row
    // names here are object names, by which the test looks up each control; LPZ has no row because
    // its rectangle changes with its text.
    QTest::newRow("Image1") << QRect(0, 0, 326, 521);
    QTest::newRow("LZ") << QRect(16, 36, 16, 55);
    QTest::newRow("LP") << QRect(38, 36, 259, 60);
    QTest::newRow("L1") << QRect(14, 280, 56, 33);
    QTest::newRow("L2") << QRect(94, 280, 56, 33);
    QTest::newRow("L3") << QRect(170, 280, 56, 33);
    QTest::newRow("L4") << QRect(14, 334, 56, 33);
    QTest::newRow("L5") << QRect(93, 334, 56, 33);
    QTest::newRow("L6") << QRect(170, 334, 56, 33);
    QTest::newRow("L7") << QRect(15, 387, 56, 33);
    QTest::newRow("L8") << QRect(92, 387, 56, 33);
    QTest::newRow("L9") << QRect(170, 387, 56, 33);
    QTest::newRow("L0") << QRect(15, 440, 56, 33);
    QTest::newRow("LZP") << QRect(91, 440, 56, 33);
    QTest::newRow("LRV") << QRect(169, 440, 56, 33);
    QTest::newRow("LM") << QRect(250, 440, 56, 33);
    QTest::newRow("LPL") << QRect(250, 387, 56, 33);
    QTest::newRow("LY") << QRect(250, 334, 56, 33);
    QTest::newRow("LR") << QRect(250, 280, 56, 33);
    QTest::newRow("LPR") << QRect(249, 227, 56, 33);
    QTest::newRow("LPA") << QRect(170, 227, 56, 33);
    QTest::newRow("LPV") << QRect(94, 227, 56, 33);
    QTest::newRow("LZD") << QRect(16, 227, 56, 33);
    QTest::newRow("LKK") << QRect(14, 176, 56, 33);
    QTest::newRow("LK") << QRect(91, 176, 56, 33);
    QTest::newRow("LMP") << QRect(170, 176, 56, 33);
    QTest::newRow("LC") << QRect(249, 174, 56, 33);
    QTest::newRow("Shape1") << QRect(15, 28, 13, 13);
    QTest::newRow("Label1") << QRect(72, 483, 177, 25);
}

void MainWindowTest::controlsLieWhereTheFaceNeedsThem() {
    QFETCH(QRect, rect);
    const QWidget* widget = control(*window_, QTest::currentDataTag());
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), rect);
}

void MainWindowTest::controlsStackInOrder() {
    QStringList stacking;
    // Qt keeps child widgets in stacking order, the lowest first, so this list tells what covers
    // what. Children that are not widgets take no part.
    for (QObject* child : window_->children())
        if (child->isWidgetType()) stacking << child->objectName();
    // Image1 comes first and so lies under everything, and Shape1 comes after LZ, which puts the
    // memory dot over the minus sign.
    const QStringList expected =
        QStringLiteral("Image1 LZ LP L1 L2 L3 L4 L5 L6 L7 L8 L9 L0 LZP LRV LM LPL LY LR LPR "
                       "LPA LPV LZD LKK LK LMP LC LPZ Shape1 Label1")
            .split(u' ');
    QCOMPARE(stacking, expected);
}

void MainWindowTest::freshWindowShowsTheBareFace() {
    QCOMPARE(text(*window_, "LP"), QString());
    QCOMPARE(text(*window_, "LZ"), QString());
    QCOMPARE(text(*window_, "LPZ"), QString());
    QVERIFY(!control(*window_, "Shape1")->isVisible());
    QCOMPARE(window_->calculator().state(), calc::CalculatorState{});
}

void MainWindowTest::keyAreasAndHelpAreaAreNamedForAssistiveTechnology() {
    // The captions follow the order of calc::kKeyTable and are matched by index, so a key added to
    // or moved in that table needs the same change here.
    const QStringList captions =
        QStringLiteral("1 2 3 4 5 6 7 8 9 0 , = - + * / % П+ П <- √ x² +/- C").split(u' ');
    for (std::size_t i = 0; i < calc::kKeyTable.size(); ++i) {
        QWidget* area = control(*window_, calc::kKeyTable[i].name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(area);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), captions[static_cast<qsizetype>(i)]);
        QCOMPARE(accessible->role(), QAccessible::Button);
    }
    QAccessibleInterface* help = QAccessible::queryAccessibleInterface(control(*window_, "Label1"));
    QCOMPARE(help->text(QAccessible::Name), QStringLiteral("Справка"));
    QVERIFY(help->actionInterface());
    // The press goes through the accessibility interface alone, with no mouse event, and must
    // still open the help window.
    help->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(window_->helpWindow());
}

void MainWindowTest::displayLabelsExposeTheirText() {
    type(window_->windowHandle(), {keypad(Qt::Key_4), keypad(Qt::Key_2), {Qt::Key_Minus}});
    QAccessibleInterface* lp = QAccessible::queryAccessibleInterface(control(*window_, "LP"));
    QAccessibleInterface* lz = QAccessible::queryAccessibleInterface(control(*window_, "LZ"));
    QCOMPARE(lp->text(QAccessible::Name), QStringLiteral("42"));
    // The minus has its own label, so the number label exposes 42 without a sign.
    QCOMPARE(lz->text(QAccessible::Name), QStringLiteral("-"));
    QCOMPARE(lp->role(), QAccessible::StaticText);
}

void MainWindowTest::pointingHandOverTheHelpAreaOnly() {
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        const Qt::CursorShape expected = widget->objectName() == QLatin1String("Label1")
                                             ? Qt::PointingHandCursor
                                             : Qt::ArrowCursor;
        QCOMPARE(widget->cursor().shape(), expected);
    }
    // Label1 starts at (72, 483) and is 177 by 25, so its last pixel is (248, 507). Both corners
    // must hit it, and x 71, one column to the left, must hit the picture.
    QCOMPARE(window_->childAt(72, 483)->objectName(), QStringLiteral("Label1"));
    QCOMPARE(window_->childAt(248, 507)->objectName(), QStringLiteral("Label1"));
    QCOMPARE(window_->childAt(71, 490)->objectName(), QStringLiteral("Image1"));
}

void MainWindowTest::everyKeyAreaPressesItsKey() {
    // The key under each painted caption, as the face shows it, not as the key
    // table says: each area against the engine pressed directly after 9.
    using enum calc::Key;
    const std::pair<const char*, calc::Key> areas[] = {
        {"L1", Digit1}, {"L2", Digit2},   {"L3", Digit3},   {"L4", Digit4},  {"L5", Digit5},
        {"L6", Digit6}, {"L7", Digit7},   {"L8", Digit8},   {"L9", Digit9},  {"L0", Digit0},
        {"LZP", Comma}, {"LRV", Equals},  {"LM", Subtract}, {"LPL", Add},    {"LY", Multiply},
        {"LR", Divide}, {"LPR", Percent}, {"LPA", Store},   {"LPV", Recall}, {"LZD", Backspace},
        {"LKK", Root},  {"LK", Power},    {"LMP", Sign},    {"LC", Clear},
    };
    // Fails when the key table gains or loses a key without a matching entry here.
    QCOMPARE(std::size(areas), calc::kKeyTable.size());
    for (const auto& [name, key] : areas) {
        // A new window for each key keeps the presses of earlier rounds out of the comparison.
        // This replaces the window made by init().
        window_ = std::make_unique<MainWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // With nothing entered, a key such as backspace would have nothing to act on, and an area
        // tied to the wrong key could go unnoticed.
        click(*window_, "L9");
        click(*window_, name);
        calc::Calculator expected;
        expected.press(calc::Key::Digit9);
        // The engine gets the same two keys without the window, so the whole state can be compared
        // and not just the number shown.
        expected.press(key);
        QVERIFY2(window_->calculator().state() == expected.state(), name);
        QCOMPARE(text(*window_, "LP"), QString::fromStdU16String(expected.display().LP));
    }
}

// A gesture is a list of mouse actions at the centres of named controls.
struct MouseAction {
    enum Kind { Press, Release, Click, DoubleClick } kind;
    // The object name of the control whose centre is used. Image1 is an exception: clicks() puts
    // it at a fixed point on the bare face.
    const char* control;
    Qt::MouseButton button = Qt::LeftButton;
};
using Gesture = QList<MouseAction>;
// Qt Test stores table values through Qt's meta-type system, which is why the list type is
// declared to it.
Q_DECLARE_METATYPE(Gesture)

void MainWindowTest::clicks_data() {
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QString>("display");
    using M = MouseAction;
    QTest::newRow("click types") << Gesture{{M::Click, "L7"}, {M::Click, "L8"}} << "78";
    // The second press arrives as a double click, and a digit area does not take that as another
    // press: 7 and not 77.
    QTest::newRow("double click types one digit") << Gesture{{M::DoubleClick, "L7"}} << "7";
    // Qt sends the release to the widget that got the press, here L8, with a position outside it.
    // Neither 8 nor 9 may be typed.
    QTest::newRow("press on 8, release on 9")
        << Gesture{{M::Press, "L8"}, {M::Release, "L9"}} << "";
    QTest::newRow("press on the face, release on 9")
        << Gesture{{M::Press, "Image1"}, {M::Release, "L9"}} << "";
    QTest::newRow("right button") << Gesture{{M::Click, "L7", Qt::RightButton}} << "";
    QTest::newRow("middle button") << Gesture{{M::Click, "L7", Qt::MiddleButton}} << "";
    // 5 is stored and the display cleared, so the final recall shows 5 only if the double click
    // with the right button left the memory alone.
    QTest::newRow("right double click on П+ clears nothing")
        << Gesture{{M::Click, "L5"},
                   {M::Click, "LPA"},
                   {M::Click, "LC"},
                   {M::DoubleClick, "LPA", Qt::RightButton},
                   {M::Click, "LPV"}}
        << "5";
    QTest::newRow("click on the display") << Gesture{{M::Click, "L5"}, {M::Click, "LP"}} << "5";
}

void MainWindowTest::clicks() {
    QFETCH(Gesture, gesture);
    QFETCH(QString, display);
    // Events go to the window and not to a label, so the stacking order and the gaps between the
    // labels count as they do for a user.
    QWindow* handle = window_->windowHandle();
    for (const MouseAction& action : gesture) {
        QPoint at = centreOf(*window_, action.control);
        if (QLatin1String(action.control) == QLatin1String("Image1"))
            at = {3, 150}; // bare face, no label over it
        switch (action.kind) {
        case MouseAction::Press: QTest::mousePress(handle, action.button, {}, at); break;
        case MouseAction::Release: QTest::mouseRelease(handle, action.button, {}, at); break;
        case MouseAction::Click: QTest::mouseClick(handle, action.button, {}, at); break;
        case MouseAction::DoubleClick: QTest::mouseDClick(handle, action.button, {}, at); break;
        }
    }
    QCOMPARE(text(*window_, "LP"), display);
}

void MainWindowTest::doubleClickOnMemoryStoreStoresThenClears() {
    click(*window_, "L5");
    // The first click of the pair stores the 5 and the double click then empties the memory, so
    // text and dot are both gone. The single click below has to store again.
    QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, centreOf(*window_, "LPA"));
    QCOMPARE(window_->calculator().state().MemoryText, std::u16string());
    QVERIFY(!control(*window_, "Shape1")->isVisible());
    click(*window_, "LPA");
    QCOMPARE(window_->calculator().state().MemoryText, u"5");
    QVERIFY(control(*window_, "Shape1")->isVisible());
}

void MainWindowTest::memoryDotLiesOverTheMinusSign() {
    click(*window_, "L5");
    click(*window_, "LMP");
    click(*window_, "LPA");
    QCOMPARE(text(*window_, "LZ"), QStringLiteral("-"));
    // Both points lie inside LZ. The dot covers rows 28 to 40, so row 36 hits the dot and row 41
    // is the first where the sign label is reached.
    QCOMPARE(window_->childAt(16, 36)->objectName(), QStringLiteral("Shape1"));
    QCOMPARE(window_->childAt(16, 41)->objectName(), QStringLiteral("LZ"));
}

void MainWindowTest::signLabelSizesItselfToItsText() {
    QWidget* lpz = control(*window_, "LPZ");
    // The display is empty until the first key, and the fonts are loaded only
    // then: till that key the label keeps its stored rectangle.
    QCOMPARE(lpz->geometry(), QRect(267, 118, 9, 39));
    QVERIFY(lpz->font().pixelSize() != 35);
    click(*window_, "L2");
    QCOMPARE(lpz->font().pixelSize(), 35);
    const QFontMetrics metrics(lpz->font());
    // With no operation chosen the label is as wide as one blank. Its top left corner stays at
    // (267, 118), and only width and height follow the text and the font.
    QCOMPARE(lpz->geometry(), QRect(267, 118, metrics.horizontalAdvance(u' '), metrics.height()));
    click(*window_, "LY");
    QCOMPARE(text(*window_, "LPZ"), QStringLiteral("*"));
    QCOMPARE(lpz->geometry(), QRect(267, 118, metrics.horizontalAdvance(u'*'), metrics.height()));
}

namespace {

// Both sides of a comparison use the same 32-bit format, in which pixel() returns full alpha, so
// equal colours compare as equal numbers.
QImage grabbed(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A display text as it must look: black glyphs of the face font on one line,
// from the label's top-left corner, cut at the label's edges.
void drawDisplayText(QImage& image, const QRect& label, int pixelSize, const QString& text) {
    QPainter painter(&image);
    // The clip cuts the text at the label's edges, which matters for a number wider than its
    // label.
    painter.setClipRect(label);
    const QFont font = faceFont(pixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText() takes a point on the baseline, so the font's ascent is added to the label's top
    // to place the glyphs below that edge.
    painter.drawText(QPointF(label.left(), label.top() + QFontMetricsF(font).ascent()), text);
}

} // namespace

// Every display label and the dot at once, over the bare face, and under a
// dark desktop theme too (whose light text colour the labels must not take).
void MainWindowTest::displayDrawsItsTextsOnTheFace_data() {
    QTest::addColumn<bool>("darkTheme");
    QTest::newRow("light desktop theme") << false;
    QTest::newRow("dark desktop theme") << true;
}

void MainWindowTest::displayDrawsItsTextsOnTheFace() {
    QFETCH(bool, darkTheme);
    const QPalette desktop = QApplication::palette();
    // A failing check returns from the function at once; the guard puts the desktop palette back
    // on that path too.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    if (darkTheme) {
        QPalette dark = desktop;
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            dark.setColor(role, Qt::white);
        QApplication::setPalette(dark);
        // init() built its window under the old palette, so another is built to start under the
        // dark one.
        window_ = std::make_unique<MainWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Taken before any key, this picture is the ground on which the expected texts are drawn. The
    // test therefore needs no knowledge of the face itself.
    const QImage bare = grabbed(*window_);
    // 5 * 8 8 8 8 8 8 8 8 0 sign store: nine digits, wider than the number's label.
    QWindow* handle = window_->windowHandle();
    type(handle, {keypad(Qt::Key_5), keypad(Qt::Key_Asterisk)});
    // Eight 8s fill the entry, and the 0 that follows is still accepted as a ninth digit, which
    // makes the widest number for this test.
    for (int i = 0; i < 8; ++i)
        type(handle, {keypad(Qt::Key_8)});
    type(handle, {keypad(Qt::Key_0), {Qt::Key_Minus}, {Qt::Key_G}});
    QCOMPARE(text(*window_, "LP"), QStringLiteral("888888880"));
    QCOMPARE(text(*window_, "LZ"), QStringLiteral("-"));
    QCOMPARE(text(*window_, "LPZ"), QStringLiteral("*"));
    QVERIFY(control(*window_, "Shape1")->isVisible());

    QImage expected = bare;
    drawDisplayText(expected, {16, 36, 16, 55}, 48, QStringLiteral("-"));
    drawDisplayText(expected, {38, 36, 259, 60}, 53, QStringLiteral("888888880"));
    // LPZ fits itself to its text, so a rectangle larger than the label is used here and the sign
    // is not cut.
    drawDisplayText(expected, {267, 118, 40, 41}, 35, QStringLiteral("*"));
    // The last digit reaches the number label's last column (x 296): the cut shows.
    bool inkAtTheEdge = false;
    // LP starts at x 38 and is 259 wide, so column 296 is its last. If no glyph reached it, the
    // comparison could not show whether the label cuts the text at its edge.
    for (int y = 36; y < 96; ++y)
        inkAtTheEdge |= expected.pixel(296, y) != bare.pixel(296, y);
    QVERIFY(inkAtTheEdge);

    const QImage shown = grabbed(*window_);
    QCOMPARE(shown.size(), bare.size());
    const QRect dot(15, 28, 13, 13);
    int differ = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The dot is not drawn into the expected picture, so its square is left out here and
            // checked by itself below.
            if (dot.contains(x, y) || shown.pixel(x, y) == expected.pixel(x, y)) continue;
            if (differ++ == 0) first = {x, y};
        }
    }
    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3)")
                                         .arg(differ)
                                         .arg(first.x())
                                         .arg(first.y())));

    // The dot over LZ: a red disc that fills its square, crisp at this ratio
    // (each pixel pure red or what lies under the dot), and round.
    const QRgb red = qRgb(255, 0, 0);
    // Coordinates count from the dot's own corner, 0 to 12 each way, so the symmetry checks can
    // mirror them simply.
    const auto isRed = [&](int x, int y) {
        return shown.pixel(dot.left() + x, dot.top() + y) == red;
    };
    for (int y = 0; y < dot.height(); ++y) {
        for (int x = 0; x < dot.width(); ++x) {
            const QPoint at = dot.topLeft() + QPoint(x, y);
            QVERIFY2(isRed(x, y) || shown.pixel(at) == expected.pixel(at),
                     qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));
            // A disc looks the same when mirrored left to right, top to bottom and along the
            // diagonal. The last of these needs a square, since it swaps x and y.
            QVERIFY(isRed(x, y) == isRed(dot.width() - 1 - x, y));
            QVERIFY(isRed(x, y) == isRed(x, dot.height() - 1 - y));
            QVERIFY(isRed(x, y) == isRed(y, x));
        }
    }
    QVERIFY(isRed(6, 6));                                                   // filled
    QVERIFY(isRed(6, 0) && isRed(0, 6));                                    // touching every side
    QVERIFY(!isRed(0, 0) && shown.pixel(15, 28) == expected.pixel(15, 28)); // corners show the face
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    // The counter adds itself as a filter and must live as long as the counting goes on; it does
    // not own the widget.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }
};

} // namespace

void MainWindowTest::aKeyRepaintsOnlyTheLabelsThatChanged() {
    // 2 + 3 leaves a number that can grow and an operation sign that stays, so the next digit
    // changes LP alone.
    click(*window_, "L2");
    click(*window_, "LPL");
    click(*window_, "L3"); // LPZ shows "+" again: the same text
    // Repaints still due from the clicks above are let through before the counters are attached.
    QTest::qWait(50);
    PaintCounter lp(control(*window_, "LP")), lz(control(*window_, "LZ")),
        lpz(control(*window_, "LPZ"));
    click(*window_, "L4");
    // Qt delivers an update later through the event loop, so the paint event is awaited.
    QTRY_VERIFY(lp.count > 0);
    // The two zero counts below mean something only after any late repaint of the other labels has
    // had its chance.
    QTest::qWait(50);
    QCOMPARE(text(*window_, "LP"), QStringLiteral("34"));
    QCOMPARE(lz.count, 0);
    QCOMPARE(lpz.count, 0);
}

using KeyList = QList<KeyPress>;
Q_DECLARE_METATYPE(KeyList)

void MainWindowTest::keySequences_data() {
    QTest::addColumn<KeyList>("keys");
    QTest::addColumn<QString>("lp");
    QTest::addColumn<QString>("lz");
    QTest::addColumn<QString>("lpz");
    QTest::addColumn<bool>("dot");
    const KeyPress equals{Qt::Key_Equal};
    // Rounding would end the number in 7; the display cuts it after seven decimals.
    QTest::newRow("2 / 3 =") << KeyList{keypad(Qt::Key_2), keypad(Qt::Key_Slash), keypad(Qt::Key_3),
                                        equals}
                             << "0,6666666"
                             << ""
                             << "=" << false;
    // On layouts where plus is the shifted equals key, Qt reports that press as Key_Plus with
    // Shift. Without the keypad modifier it counts as equals: 6 * 7 = 42.
    QTest::newRow("shift+= is equals too") << KeyList{keypad(Qt::Key_6),
                                                      keypad(Qt::Key_Asterisk),
                                                      keypad(Qt::Key_7),
                                                      {Qt::Key_Plus, Qt::ShiftModifier}}
                                           << "42"
                                           << ""
                                           << "=" << false;
    // The percent key turns 20 into a fifth of 80, which is 16, and equals adds it to 80.
    QTest::newRow("80 + 20% = 96, 5 is percent") << KeyList{keypad(Qt::Key_8),
                                                            keypad(Qt::Key_0),
                                                            keypad(Qt::Key_Plus),
                                                            keypad(Qt::Key_2),
                                                            keypad(Qt::Key_0),
                                                            {Qt::Key_5},
                                                            equals}
                                                 << "96"
                                                 << ""
                                                 << "=" << false;
    QTest::newRow("keypad minus subtracts")
        << KeyList{keypad(Qt::Key_3), keypad(Qt::Key_Minus), keypad(Qt::Key_5), equals} << "2"
        << "-"
        << "=" << false;
    QTest::newRow("main minus changes the sign")
        << KeyList{keypad(Qt::Key_5), {Qt::Key_Minus}} << "5"
        << "-"
        << "" << false;
    // Backspace takes the last digit of 1,57 and leaves 1,5.
    QTest::newRow("comma and backspace") << KeyList{keypad(Qt::Key_1),
                                                    {Qt::Key_Comma},
                                                    keypad(Qt::Key_5),
                                                    keypad(Qt::Key_7),
                                                    {Qt::Key_Backspace}}
                                         << "1,5"
                                         << ""
                                         << "" << false;
    // 2 to the power of 8 is 256, whose root is 16. A Ctrl+C taken as a copy, or dropped, would
    // not lead there.
    QTest::newRow("Ctrl+C is the power key, R the root")
        << KeyList{keypad(Qt::Key_2),
                   {Qt::Key_C, Qt::ControlModifier},
                   keypad(Qt::Key_8),
                   equals,
                   {Qt::Key_R}}
        << "16"
        << ""
        << "=" << false;
    // Delete clears the number but not the memory, so F brings the 4 back and the dot stays lit.
    QTest::newRow("G stores, F recalls")
        << KeyList{keypad(Qt::Key_4), {Qt::Key_G}, {Qt::Key_Delete}, {Qt::Key_F}} << "4"
        << ""
        << "" << true;
    QTest::newRow("Ctrl+H clears the memory")
        << KeyList{keypad(Qt::Key_4), {Qt::Key_G}, {Qt::Key_H, Qt::ControlModifier}} << "4"
        << ""
        << "" << false;
    QTest::newRow("main keyboard digits type nothing")
        << KeyList{{Qt::Key_1}, {Qt::Key_7}, {Qt::Key_0}} << ""
        << ""
        << "" << false;
    // With Num Lock off the keypad sends navigation key codes, still marked as keypad keys. The
    // modifier alone must not make them digits.
    QTest::newRow("Num Lock off: keypad digits navigate")
        << KeyList{keypad(Qt::Key_Home), keypad(Qt::Key_Up), keypad(Qt::Key_Insert)} << ""
        << ""
        << "" << false;
    QTest::newRow("Num Lock off: keypad decimal clears")
        << KeyList{keypad(Qt::Key_7), keypad(Qt::Key_Delete)} << ""
        << ""
        << "" << false;
    // The keypad's decimal key sends a full stop here, and only the comma key enters the
    // separator.
    QTest::newRow("Num Lock on: keypad decimal does nothing")
        << KeyList{keypad(Qt::Key_7), keypad(Qt::Key_Period)} << "7"
        << ""
        << "" << false;
    // Return and the keypad's Enter are different keys to Qt, so both are tried; neither works as
    // equals.
    QTest::newRow("Enter, Escape, Space, full stop do nothing")
        << KeyList{keypad(Qt::Key_7), {Qt::Key_Return}, keypad(Qt::Key_Enter),
                   {Qt::Key_Escape},  {Qt::Key_Space},  {Qt::Key_Period},
                   {Qt::Key_A}}
        << "7"
        << ""
        << "" << false;
}

void MainWindowTest::keySequences() {
    QFETCH(KeyList, keys);
    QFETCH(QString, lp);
    QFETCH(QString, lz);
    QFETCH(QString, lpz);
    QFETCH(bool, dot);
    for (const KeyPress& press : keys)
        QTest::keyClick(window_->windowHandle(), press.key, press.modifiers);
    QCOMPARE(text(*window_, "LP"), lp);
    QCOMPARE(text(*window_, "LZ"), lz);
    QCOMPARE(text(*window_, "LPZ"), lpz);
    QCOMPARE(control(*window_, "Shape1")->isVisible(), dot);
}

void MainWindowTest::heldKeyRepeats() {
    // A held key sends one plain press and then presses marked as repeats, so the mark is set from
    // the second event on. The events are built by hand to set it.
    for (int i = 0; i < 10; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier, QStringLiteral("8"),
                         i > 0);
        QApplication::sendEvent(window_.get(), &repeat);
        // Presses beyond the eighth add no digit but still count as used, so they are not passed
        // on as ordinary keys.
        QVERIFY(repeat.isAccepted());
    }
    QCOMPARE(text(*window_, "LP"), QStringLiteral("88888888")); // the entry stops at 8 digits
}

void MainWindowTest::keysOutsideTheMapAndFailedKeysAreNotUsedUp() {
    // Counts the key presses that get as far as the window as ordinary keys, and returns false so
    // as not to stop them.
    struct Recorder : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            keys += event->type() == QEvent::KeyPress;
            return false;
        }
    } recorder;
    window_->installEventFilter(&recorder);
    QWindow* handle = window_->windowHandle();
    QTest::keyClick(handle, Qt::Key_A);
    QTest::keyClick(handle, Qt::Key_7, Qt::KeypadModifier);
    // A went through to the window, while the keypad's 7 was taken by the calculator before the
    // recorder could see it.
    QCOMPARE(recorder.keys, 1);
    // Nor is a key whose handler failed: 7 - 9 root goes on as an ordinary R.
    type(handle, {keypad(Qt::Key_Minus), keypad(Qt::Key_9)});
    bool failed = false;
    whenMessageBoxOpens([&](QMessageBox*) { failed = true; });
    QTest::keyClick(handle, Qt::Key_R);
    QVERIFY(failed);
    // The minus and the 9 were used up and added nothing. R finished the subtraction, failed on
    // the root of -2 and was then passed on, which makes the second key.
    QCOMPARE(recorder.keys, 2);
}

void MainWindowTest::faultShowsTheErrorBoxOverAnUpToDateDisplay() {
    // 1 - 29 root: the root first finishes the subtraction (-28 shows), then
    // fails on the negative number.
    bool checked = false;
    // The handler is set up before the keys are typed, because the box opens and is answered while
    // the last key press is still being handled.
    whenMessageBoxOpens([&](QMessageBox* box) {
        // A failing check in this lambda leaves only the lambda, so the flag is set first and
        // tells just whether the box opened.
        checked = true;
        QCOMPARE(box->text(), QStringLiteral("Invalid floating point operation."));
        // This is the name of the test program, which Qt uses as the application's name when none
        // has been set.
        QCOMPARE(box->windowTitle(), QStringLiteral("mainwindow_test"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        // Owned by the main window: placed over it and transient for it, not
        // for Qt's hidden leader window.
        QCOMPARE(box->parentWidget(), window_.get());
        QCOMPARE(box->windowHandle()->transientParent(), window_->windowHandle());
        // These labels are read while the box is open, so the display must have been brought up to
        // date before the box was shown.
        QCOMPARE(text(*window_, "LP"), QStringLiteral("28"));
        QCOMPARE(text(*window_, "LZ"), QStringLiteral("-"));
    });
    type(window_->windowHandle(), {keypad(Qt::Key_1),
                                   keypad(Qt::Key_Minus),
                                   keypad(Qt::Key_2),
                                   keypad(Qt::Key_9),
                                   {Qt::Key_R}});
    QVERIFY(checked);
    // The finished subtraction is kept although the root failed.
    QCOMPARE(text(*window_, "LPZ"), QStringLiteral("="));
    // The calculator goes on from the state the fault left.
    click(*window_, "L3");
    calc::Calculator expected;
    for (calc::Key key :
         {calc::Key::Digit1, calc::Key::Subtract, calc::Key::Digit2, calc::Key::Digit9})
        expected.press(key);
    // The engine keeps what it did before throwing, so the same object can take the next key and
    // serve as the model for the window's state after a fault.
    QVERIFY_THROWS_EXCEPTION(calc::Fault, expected.press(calc::Key::Root));
    expected.press(calc::Key::Digit3);
    QVERIFY(window_->calculator().state() == expected.state());
    QCOMPARE(text(*window_, "LP"), QString::fromStdU16String(expected.display().LP));
}

void MainWindowTest::nothingReachesTheCalculatorWhileTheErrorBoxIsOpen() {
    calc::CalculatorState during;
    bool checked = false;
    whenMessageBoxOpens([&](QMessageBox*) {
        checked = true;
        // The state is taken with the box already open, since the failing key has changed it by
        // then.
        const calc::CalculatorState before = window_->calculator().state();
        // Input comes by several routes: a click and a key through the window system, which a
        // modal box blocks, and an event sent straight to the widget, which skips that barrier.
        // The window itself has to refuse the last.
        click(*window_, "L7");
        QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier);
        QApplication::sendEvent(window_.get(), &key);
        QTest::keyClick(window_->windowHandle(), Qt::Key_Delete);
        // Assistive technology is not held back by the box's modality.
        for (const char* area : {"L7", "Label1"}) {
            // One press would type a digit and the other would open the help window; both must be
            // turned down while the box is open.
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(control(*window_, area));
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QVERIFY(window_->calculator().state() == before);
        QVERIFY(!window_->helpWindow());
    });
    // 80 + 0 % divides by zero.
    type(window_->windowHandle(), {keypad(Qt::Key_8),
                                   keypad(Qt::Key_0),
                                   keypad(Qt::Key_Plus),
                                   keypad(Qt::Key_0),
                                   {Qt::Key_5}});
    QVERIFY(checked);
    // The display is left at "0," by the failed step, with no 7 added by the attempts above.
    QCOMPARE(text(*window_, "LP"), QStringLiteral("0,"));
}

// Supplies main() and the QApplication that widgets need. The include after it brings in the
// meta-object code, which has to be compiled here because the test class is declared in this
// source file.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
