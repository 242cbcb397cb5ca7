#include "ui/mainwindow.h"

#include "engine/fault.h"
#include "input/keyboardmap.h"
#include "input/keytable.h"
#include "ui/accessiblecontrols.h"
#include "ui/applicationtitle.h"
#include "ui/clipboardmenu.h"
#include "ui/desktopplacement.h"
#include "ui/erroricon.h"
#include "ui/facefont.h"
#include "ui/facepicture.h"
#include "ui/helpwindow.h"
#include "ui/labelcontrol.h"
#include "ui/picturecontrol.h"
#include "ui/shapecontrol.h"
#include "ui/shortcutfilter.h"
#include "ui/windowhints.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

constexpr QSize kClientSize{320, 521};
const QColor kFaceColour{75, 73, 216};

QString fromUtf16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toQRect(const calc::Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    installAccessibleControls();
    setUpWindow();
    createControls();
    qApp->installEventFilter(new ShortCutFilter(this));
    new ClipboardMenu(this);
    keepLayout(this, TaskbarEntry::Own);
}

void MainWindow::setUpWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Калькулятор"));
    setFixedSize(kClientSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kFaceColour);
    setPalette(palette);
    setAutoFillBackground(true);
}

// The controls in stacking order: each one created lies on top of the ones
// before it.
void MainWindow::createControls() {
    auto* picture = new PictureControl(QStringLiteral("Image1"), &facePicture, this);
    picture->setGeometry(0, 0, 326, 521);
    picture->installEventFilter(this);

    LZ_ = new LabelControl(QStringLiteral("LZ"), {16, 36, 16, 55}, this);
    LP_ = new LabelControl(QStringLiteral("LP"), {38, 36, 259, 60}, this);
    createKeyAreas();
    LPZ_ = new LabelControl(QStringLiteral("LPZ"), {267, 118, 9, 39}, this);
    Shape1_ = new ShapeControl(QStringLiteral("Shape1"), {15, 28, 13, 13}, this);
    Shape1_->setAccessibleName(QStringLiteral("Память"));
    Shape1_->hide();
    createHelpArea();
}

void MainWindow::createKeyAreas() {
    for (const calc::KeyDescription& area : calc::kKeyTable) {
        auto* label = new LabelControl(QString::fromLatin1(area.name), toQRect(area.area), this);
        label->setAccessibleName(fromUtf16(area.caption));
        label->setClickable(true);
        const calc::Key key = area.click.key;
        connect(label, &LabelControl::clicked, this, [this, key] { press(key); });
        if (area.doubleClick) {
            const calc::Key doubleClickKey = area.doubleClick->key;
            connect(label, &LabelControl::doubleClicked, this,
                    [this, doubleClickKey] { press(doubleClickKey); });
        }
    }
}

void MainWindow::createHelpArea() {
    auto* label = new LabelControl(QStringLiteral("Label1"), {72, 483, 177, 25}, this);
    label->setAccessibleName(QStringLiteral("Справка"));
    label->setClickable(true);
    label->setCursor(Qt::PointingHandCursor);
    connect(label, &LabelControl::clicked, this, &MainWindow::Label1Click);
}

// The first frame shows no text, so the fonts (and the font configuration behind
// them) are loaded only once that frame is painted, or at the first key if that
// comes sooner.
void MainWindow::loadFonts() {
    if (fontsLoaded_) return;
    fontsLoaded_ = true;
    setFont(faceFont(11));
    LZ_->setFont(faceFont(48));
    LP_->setFont(faceFont(53));
    LPZ_->setFont(faceFont(35));
    LPZ_->setAutoSize(true);
}

HelpWindow* MainWindow::helpWindow() const {
    return help_;
}

void MainWindow::showCentred() {
    winId(); // the outer size counts the frame, as far as the window system has told it
    centreOnDesktop();
    show();
    // A window manager would give the new window the keyboard focus; without
    // one, keys would go wherever the pointer happens to be.
    activateWindow();
    framePending_ = true;
}

void MainWindow::centreOnDesktop() {
    const QPoint topLeft = centredOnDesktop(screen()->virtualGeometry(), frameGeometry().size());
    if (frameGeometry().topLeft() != topLeft) move(topLeft);
}

// Most window managers tell the size of their frame only once the window is up;
// by its first activation it is known, and the window moves to where the full
// outer size puts it.
bool MainWindow::event(QEvent* event) {
    if (framePending_ && event->type() == QEvent::WindowActivate) {
        framePending_ = false;
        centreOnDesktop();
    }
    return QWidget::event(event);
}

// The face picture covers the whole window, so its first paint is the first frame.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !fontsLoaded_) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &MainWindow::loadFonts);
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::press(calc::Key key) {
    try {
        calculator_.press(key);
    } catch (const calc::Fault& fault) {
        refresh(); // what the handlers changed before the fault shows under the box
        showFault(fromUtf16(fault.boxText()));
        return false;
    }
    refresh();
    return true;
}

bool MainWindow::FormShortCut(std::uint16_t virtualKey) {
    const std::optional<calc::ShortCut> row = calc::FormShortCut(virtualKey);
    if (!row) return false;
    if (row->action == calc::ShortCut::Action::CloseMainWindow) {
        close();
        return true;
    }
    // A key whose handler failed is not used up: it goes on as an ordinary key.
    return press(row->key);
}

void MainWindow::Label1Click() {
    if (calculator_.state().HelpOpen != 0) return;
    auto* help = new HelpWindow(this);
    connect(help, &HelpWindow::closing, this, [this] { calculator_.setHelpOpen(false); });
    help->show();
    help->raise();
    help->activateWindow();
    help_ = help;
    calculator_.setHelpOpen(true);
}

// The labels repaint only when their text changes, after the event is handled.
void MainWindow::refresh() {
    loadFonts();
    const calc::Display& display = calculator_.display();
    LP_->setText(fromUtf16(display.LP));
    LZ_->setText(fromUtf16(display.LZ));
    LPZ_->setText(fromUtf16(display.LPZ));
    Shape1_->setVisible(display.Shape1);
}

// Each fault gets a box of its own, released when it is answered. Its OK button
// would also get a new icon each time, and the pixmaps drawn from every such
// icon stay in Qt's pixmap cache; so every box shows the first box's icon.
void MainWindow::showFault(const QString& text) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, this);
    sharpenErrorIcon(box, devicePixelRatioF()); // the box opens over this window, on its screen
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (!ok->icon().isNull()) {
        if (okIcon_.isNull())
            okIcon_ = ok->icon();
        else
            ok->setIcon(okIcon_);
    }
    box.exec();
}
