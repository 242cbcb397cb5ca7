// Soak test of the real main window on the offscreen platform: thousands of
// random mouse and keyboard events, sent through the window system's window
// so that they are hit-tested and dispatched as a user's would be, with every
// error box answered as it comes. After each event the display must show what
// the engine holds; at checkpoints and at the end the window must still
// answer, and Clear must give the fresh display.
//
// The seed is fixed and printed; SOAK_SEED=N and SOAK_EVENTS=N change it and
// the number of events, so that a failure can be replayed.
//
// A second run drives one fault after another and answers each error box with
// Enter once it has been drawn, as a user would; the heap must stay where it
// was after the first hundred boxes. Button icons are drawn only on a real
// window system, so that run belongs on X11 (CMake starts it under Xvfb).

#include "input/keytable.h"
#include "ui/helpwindow.h"
#include "ui/labelcontrol.h"
#include "ui/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#define POCKETCALC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POCKETCALC_ASAN 1
#endif
#endif
#ifdef POCKETCALC_ASAN
// The sanitizer runtime's own count; GCC does not install the header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr std::uint32_t kDefaultSeed = 20261216;
constexpr int kDefaultEvents = 10000;
constexpr int kCheckpointEvery = 1000;
constexpr int kFaults = 2000;
constexpr int kFaultsBeforeBaseline = 100;
constexpr qint64 kHeapSlack = 256 * 1024;

// Bytes the program holds on the heap now. The address sanitizer brings its
// own allocator, which glibc's figures do not see.
qint64 heapInUse() {
#ifdef POCKETCALC_ASAN
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<qint64>(mallinfo2().uordblks);
#endif
}

int fromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Keys in the keyboard map (F1 left out: it closes the window) and a spread of
// keys outside it, each with its usual modifier.
struct KeyChoice {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const std::vector<KeyChoice>& keyChoices() {
    static const std::vector<KeyChoice> keys = [] {
        std::vector<KeyChoice> out;
        for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) {
            out.push_back({static_cast<Qt::Key>(k), Qt::KeypadModifier}); // in the map
            out.push_back({static_cast<Qt::Key>(k), Qt::NoModifier});     // only 5 is
        }
        for (Qt::Key k : {Qt::Key_Slash, Qt::Key_Asterisk, Qt::Key_Plus, Qt::Key_Minus,
                          Qt::Key_Period, Qt::Key_Enter, Qt::Key_Delete})
            out.push_back({k, Qt::KeypadModifier});
        for (Qt::Key k :
             {Qt::Key_Comma,     Qt::Key_Equal, Qt::Key_Minus,   Qt::Key_Delete, Qt::Key_Backspace,
              Qt::Key_C,         Qt::Key_F,     Qt::Key_G,       Qt::Key_H,      Qt::Key_R,
              Qt::Key_A,         Qt::Key_Z,     Qt::Key_Period,  Qt::Key_Slash,  Qt::Key_Return,
              Qt::Key_Escape,    Qt::Key_Space, Qt::Key_Tab,     Qt::Key_Left,   Qt::Key_Up,
              Qt::Key_PageDown,  Qt::Key_Home,  Qt::Key_Insert,  Qt::Key_F2,     Qt::Key_F12,
              Qt::Key_NumLock,   Qt::Key_Shift, Qt::Key_Control, Qt::Key_Menu,   Qt::Key_unknown,
              Qt::Key_Adiaeresis})
            out.push_back({k, Qt::NoModifier});
        return out;
    }();
    return keys;
}

class Soak {
  public:
    Soak(MainWindow& window, std::uint32_t seed) : window_(window), random_(seed) {}

    void step() {
        const int kind = pick(0, 99);
        if (kind < 45)
            click();
        else if (kind < 52)
            doubleClick();
        else if (kind < 58)
            dragClick();
        else if (kind < 90)
            key();
        else if (kind < 95)
            heldKey();
        else if (kind < 98)
            clickHelpArea();
        else
            closeHelp();
    }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Mostly a point on a key area, sometimes anywhere on the window.
    QPoint point() {
        if (pick(0, 3) == 0) return {pick(0, window_.width() - 1), pick(0, window_.height() - 1)};
        const auto area =
            static_cast<std::size_t>(pick(0, static_cast<int>(calc::kKeyTable.size()) - 1));
        const calc::Rect r = calc::kKeyTable[area].area;
        return {pick(r.left, r.right()), pick(r.top, r.bottom())};
    }

    Qt::MouseButton button() {
        static constexpr Qt::MouseButton buttons[] = {
            Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[pick(0, 4)];
    }

    Qt::KeyboardModifiers modifiers(Qt::KeyboardModifiers usual) {
        static constexpr Qt::KeyboardModifier extra[] = {Qt::NoModifier,      Qt::NoModifier,
                                                         Qt::NoModifier,      Qt::ShiftModifier,
                                                         Qt::ControlModifier, Qt::AltModifier};
        return usual | extra[pick(0, 5)];
    }

    QWindow* handle() { return window_.windowHandle(); }

    // Keys go to the help window now and then while it is open.
    QWindow* keyTarget() {
        HelpWindow* help = window_.helpWindow();
        if (help && help->windowHandle() && pick(0, 2) == 0) return help->windowHandle();
        return handle();
    }

    void click() { QTest::mouseClick(handle(), button(), {}, point()); }
    void doubleClick() { QTest::mouseDClick(handle(), button(), {}, point()); }

    void dragClick() {
        const Qt::MouseButton b = button();
        const QPoint to = point();
        QTest::mousePress(handle(), b, {}, point());
        QTest::mouseMove(handle(), to);
        QTest::mouseRelease(handle(), b, {}, to);
    }

    const KeyChoice& keyChoice() {
        const auto last = static_cast<int>(keyChoices().size()) - 1;
        return keyChoices()[static_cast<std::size_t>(pick(0, last))];
    }

    // QTest::keyClick knows only some keys, so presses and releases are sent
    // as the window system would, with the text a printable key carries.
    static QString textOf(Qt::Key key) {
        return key >= 0x20 && key < 0x7F ? QString(QChar(key)) : QString();
    }

    void key() {
        const KeyChoice& choice = keyChoice();
        const QPointer<QWindow> target = keyTarget();
        const Qt::KeyboardModifiers held = modifiers(choice.modifiers);
        QTest::simulateEvent(target, true, choice.key, held, textOf(choice.key), false);
        if (target)
            QTest::simulateEvent(target, false, choice.key, held, textOf(choice.key), false);
    }

    // A key held down: one press, a run of auto-repeated presses, one release.
    void heldKey() {
        const KeyChoice& choice = keyChoice();
        const QPointer<QWindow> target = keyTarget();
        const QString text = textOf(choice.key);
        QTest::simulateEvent(target, true, choice.key, choice.modifiers, text, false);
        for (int i = pick(1, 12); i > 0 && target; --i)
            QTest::simulateEvent(target, true, choice.key, choice.modifiers, text, true);
        if (target) QTest::simulateEvent(target, false, choice.key, choice.modifiers, text, false);
    }

    void clickHelpArea() { QTest::mouseClick(handle(), Qt::LeftButton, {}, {160, 495}); }

    void closeHelp() {
        if (HelpWindow* help = window_.helpWindow()) help->close();
    }

    MainWindow& window_;
    std::mt19937 random_;
};

// Answers each error box with Enter once its button has been drawn.
class BoxAnswerer : public QObject {
  public:
    BoxAnswerer() {
        qApp->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::answer);
        timer_.start(1);
    }
    int answered() const { return answered_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QAbstractButton*>(watched))
            drawn_ = qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window());
        return false;
    }

  private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal != drawn_) return;
        drawn_ = nullptr;
        QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
        ++answered_;
    }

    QTimer timer_;
    QPointer<QMessageBox> drawn_;
    int answered_ = 0;
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void randomClicksAndKeys();
    void repeatedFaultsLeaveTheHeapFlat();

  private:
    QString label(const char* name) const {
        return window_->findChild<LabelControl*>(QString::fromLatin1(name))->text();
    }
    void verifyDisplayFollowsEngine(int event);
    void verifyAnswersAndClears(int event);

    QPointer<MainWindow> window_;
    QTimer boxCloser_;
    int boxesAnswered_ = 0;
    qsizetype menusAnswered_ = 0;
};

// The offscreen platform warns about every window-manager hint it ignores;
// thousands of those would bury the test's own output.
void SoakTest::initTestCase() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (type == QtWarningMsg &&
                message.startsWith(QLatin1String("This plugin does not support")))
                return;
            previous(type, context, message);
        });
}

void SoakTest::init() {
    window_ = new MainWindow;
    window_->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // Answers every error box from inside its own event loop.
    boxesAnswered_ = 0;
    boxCloser_.setInterval(1);
    connect(&boxCloser_, &QTimer::timeout, this, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            ++boxesAnswered_;
        }
        // The display's menu, opened by a right click, copies, pastes or
        // closes in turn.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const QList<QAction*> actions = menu->actions();
            const qsizetype choice = menusAnswered_++ % (actions.size() + 1);
            menu->close();
            if (choice < actions.size()) actions[choice]->trigger();
        }
    });
    boxCloser_.start();
}

void SoakTest::cleanup() {
    boxCloser_.stop();
    boxCloser_.disconnect();
    delete window_;
}

void SoakTest::verifyDisplayFollowsEngine(int event) {
    const calc::Calculator& engine = window_->calculator();
    const auto qs = [](const std::u16string& s) {
        return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
    };
    const calc::Display& shown = engine.display();
    const bool same =
        label("LP") == qs(shown.LP) && label("LZ") == qs(shown.LZ) &&
        label("LPZ") == qs(shown.LPZ) &&
        window_->findChild<QWidget*>(QStringLiteral("Shape1"))->isVisible() == shown.Shape1;
    if (!same)
        QFAIL(qPrintable(QStringLiteral("after event %1 the display (%2|%3|%4) is not what the "
                                        "engine holds (%5|%6|%7)")
                             .arg(event)
                             .arg(label("LZ"), label("LP"), label("LPZ"), qs(shown.LZ),
                                  qs(shown.LP), qs(shown.LPZ))));
}

// Clear by its key area gives the fresh display, and a digit typed then shows.
void SoakTest::verifyAnswersAndClears(int event) {
    const QPoint clear = window_->findChild<QWidget*>(QStringLiteral("LC"))->geometry().center();
    const QPoint seven = window_->findChild<QWidget*>(QStringLiteral("L7"))->geometry().center();
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, clear);
    QVERIFY2(label("LP").isEmpty() && label("LZ").isEmpty() && label("LPZ").isEmpty(),
             qPrintable(QStringLiteral("Clear after event %1").arg(event)));
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, seven);
    QCOMPARE(label("LP"), QStringLiteral("7"));
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, clear);
    QVERIFY(label("LP").isEmpty() && label("LZ").isEmpty() && label("LPZ").isEmpty());
}

void SoakTest::randomClicksAndKeys() {
    const auto seed =
        static_cast<std::uint32_t>(fromEnvironment("SOAK_SEED", static_cast<int>(kDefaultSeed)));
    const int events = fromEnvironment("SOAK_EVENTS", kDefaultEvents);
    qInfo("soak: seed %u, %d events (SOAK_SEED, SOAK_EVENTS to change)", seed, events);

    Soak soak(*window_, seed);
    int changes = 0; // events after which the display showed something new
    QString shown;
    for (int event = 1; event <= events; ++event) {
        soak.step();
        if (window_ && label("LZ") + label("LP") + label("LPZ") != shown) {
            shown = label("LZ") + label("LP") + label("LPZ");
            ++changes;
        }
        QVERIFY2(window_ && window_->isVisible(),
                 qPrintable(QStringLiteral("the main window went away at event %1").arg(event)));
        QVERIFY2(QApplication::activeModalWidget() == nullptr,
                 qPrintable(QStringLiteral("an error box stayed open after event %1").arg(event)));
        verifyDisplayFollowsEngine(event);
        if (QTest::currentTestFailed()) return;
        if (event % kCheckpointEvery == 0) {
            verifyAnswersAndClears(event);
            if (QTest::currentTestFailed()) return;
        }
    }
    verifyAnswersAndClears(events);
    qInfo("soak: %d events, %d changed the display, %d error boxes answered, %lld menus", events,
          changes, boxesAnswered_, static_cast<long long>(menusAnswered_));
    // Guards against a soak that never reached the calculator at all.
    QVERIFY(changes > events / 10);
}

void SoakTest::repeatedFaultsLeaveTheHeapFlat() {
    boxCloser_.stop();
    BoxAnswerer answerer;
    // 1 - 29 root: the root of -28 fails.
    const auto fault = [this] {
        QWindow* window = window_->windowHandle();
        QTest::keyClick(window, Qt::Key_Delete);
        for (Qt::Key key : {Qt::Key_1, Qt::Key_Minus, Qt::Key_2, Qt::Key_9})
            QTest::keyClick(window, key, Qt::KeypadModifier);
        QTest::keyClick(window, Qt::Key_R);
    };
    qint64 baseline = 0;
    qint64 highest = 0;
    for (int i = 1; i <= kFaults; ++i) {
        fault();
        if (i == kFaultsBeforeBaseline) baseline = heapInUse();
        if (i > kFaultsBeforeBaseline) highest = std::max(highest, heapInUse());
    }
    QCOMPARE(answerer.answered(), kFaults);
    QCOMPARE(boxesAnswered_, 0); // every box was answered by Enter, none closed
    const qint64 last = heapInUse();
    qInfo("soak: heap in use after %d error boxes %lld bytes, after %d %lld (highest %lld)",
          kFaultsBeforeBaseline, static_cast<long long>(baseline), kFaults,
          static_cast<long long>(last), static_cast<long long>(highest));
    QVERIFY2(last - baseline < kHeapSlack,
             qPrintable(QStringLiteral("%1 more error boxes left %2 bytes more on the heap")
                            .arg(kFaults - kFaultsBeforeBaseline)
                            .arg(last - baseline)));
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
