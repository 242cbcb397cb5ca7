#include "ui/mainwindow.h"

#include "input/facelayout.h"
#include "input/keytable.h"
#include "shell/hittest.h"
#include "shell/placement.h"
#include "shell/windowtexts.h"
#include "ui/accessiblecontrols.h"
#include "ui/clipboardmenu.h"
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
#include <QMouseEvent>
#include <QScreen>

namespace {

QString fromUtf16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toQRect(const calc::Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

calc::Rect fromQRect(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

calc::shell::MouseButton mouseButton(Qt::MouseButton button) {
    using calc::shell::MouseButton;
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::MiddleButton: return MouseButton::Middle;
    case Qt::RightButton: return MouseButton::Right;
    default: return MouseButton::Other;
    }
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      session_(*this, QCoreApplication::applicationFilePath().toStdU16String()) {
    installAccessibleControls();
    setUpWindow();
    createControls();
    qApp->installEventFilter(new ShortCutFilter(this));
    new ClipboardMenu(this);
    keepLayout(this, TaskbarEntry::Own);
}

void MainWindow::setUpWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(fromUtf16(calc::shell::kMainWindowCaption));
    setFixedSize(calc::kMainClientSize.width, calc::kMainClientSize.height);
    QPalette palette = this->palette();
    const calc::Rgb face = calc::kFaceColour;
    palette.setColor(QPalette::Window, QColor(face.red, face.green, face.blue));
    setPalette(palette);
    setAutoFillBackground(true);
}

// The controls in stacking order: each one created lies on top of the ones
// before it.
void MainWindow::createControls() {
    // The face, prebuilt or drawn, is opaque: the window's background under it
    // is never painted.
    auto* picture = new PictureControl(QStringLiteral("Image1"), &facePicture, true, this);
    picture->setGeometry(0, 0, 326, 521);

    LZ_ = new LabelControl(QStringLiteral("LZ"), toQRect(calc::kLZ.rect), this);
    LP_ = new LabelControl(QStringLiteral("LP"), toQRect(calc::kLP.rect), this);
    createKeyAreas();
    LPZ_ = new LabelControl(QStringLiteral("LPZ"), toQRect(calc::kLPZ.rect), this);
    Shape1_ = new ShapeControl(QStringLiteral("Shape1"), toQRect(calc::kShape1Rect), this);
    Shape1_->setAccessibleName(fromUtf16(calc::shell::kMemoryDotName));
    Shape1_->hide();
    createHelpArea();
}

// An area's label takes only an assistive technology's press; mouse clicks
// are the session's.
LabelControl* MainWindow::createArea(const char* name, int area) {
    auto* label =
        new LabelControl(QString::fromLatin1(name), toQRect(calc::shell::areaRect(area)), this);
    label->setAccessibleName(fromUtf16(calc::shell::accessibleName(area)));
    label->setClickable(true);
    connect(label, &LabelControl::pressed, this, [this, area] { session_.areaAction(area); });
    return label;
}

void MainWindow::createKeyAreas() {
    for (std::size_t i = 0; i < calc::kKeyTable.size(); ++i)
        createArea(calc::kKeyTable[i].name, static_cast<int>(i));
}

void MainWindow::createHelpArea() {
    createArea("Label1", calc::shell::kHelpAreaIndex)->setCursor(Qt::PointingHandCursor);
}

void MainWindow::passMouse(calc::shell::MouseEvent::Kind kind, const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    session_.mouse({kind, mouseButton(event.button()), {at.x(), at.y()}});
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    passMouse(calc::shell::MouseEvent::Kind::Press, *event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    passMouse(calc::shell::MouseEvent::Kind::Release, *event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    passMouse(calc::shell::MouseEvent::Kind::DoubleClick, *event);
}

// The display is empty until the first key, so the fonts, and the font
// configuration, shaping and rasterising behind them (about 2 MiB), are loaded
// only when there is text to show: a calculator that is started and left
// waiting never loads them, and the first key pays a few milliseconds once.
void MainWindow::loadFonts() {
    if (fontsLoaded_) return;
    fontsLoaded_ = true;
    setFont(faceFont(calc::kWindowFontPixels));
    LZ_->setFont(faceFont(calc::kLZ.fontPixels));
    LP_->setFont(faceFont(calc::kLP.fontPixels));
    LPZ_->setFont(faceFont(calc::kLPZ.fontPixels));
    LPZ_->setAutoSize(calc::kLPZ.autoSize);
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
    const QSize outer = frameGeometry().size();
    const calc::shell::Point centre = calc::shell::centredOnDesktop(
        fromQRect(screen()->virtualGeometry()), outer.width(), outer.height());
    const QPoint topLeft(centre.x, centre.y);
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

void MainWindow::closeMainWindow() {
    close();
}

void MainWindow::openHelpWindow() {
    auto* help = new HelpWindow(this);
    connect(help, &HelpWindow::closing, this, [this] { session_.helpWindowClosed(); });
    help->show();
    help->raise();
    help->activateWindow();
    help_ = help;
}

// The labels repaint only when their text changes, after the event is handled.
void MainWindow::showDisplay(const calc::Display& display) {
    loadFonts();
    LP_->setText(fromUtf16(display.LP));
    LZ_->setText(fromUtf16(display.LZ));
    LPZ_->setText(fromUtf16(display.LPZ));
    Shape1_->setVisible(display.Shape1);
}

// Each fault gets a box of its own, released when it is answered. Its OK button
// would also get a new icon each time, and the pixmaps drawn from every such
// icon stay in Qt's pixmap cache; so every box shows the first box's icon.
void MainWindow::showErrorBox(const calc::shell::ErrorBox& errorBox) {
    QMessageBox box(QMessageBox::Critical, fromUtf16(errorBox.title), fromUtf16(errorBox.text),
                    QMessageBox::Ok, this);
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
