// A transparent label laid over the face picture. It paints nothing but the
// glyphs of its text (one line, from its top-left corner, cut at its edges), so
// a label without text shows the picture through it. The key areas and the
// help area are such labels without text; the display labels carry the text
// the calculator shows.
//
// Clicks follow the classic label: a left press marks the label pressed, and
// the release raises clicked() only when it comes back inside the label. The
// second press of a double click raises doubleClicked() instead, and its
// release no click. Right and middle buttons raise nothing.
#pragma once

#include <QString>
#include <QWidget>

class LabelControl : public QWidget {
    Q_OBJECT

  public:
    LabelControl(const QString& name, const QRect& rect, QWidget* parent);

    QString text() const { return text_; }
    // Replaces the text; the same text again changes nothing.
    void setText(const QString& text);
    // With automatic sizing the label keeps its left edge and takes the size
    // of its text (of one space while it has none).
    void setAutoSize(bool on);

    // Marks a label whose click reaches a handler, for assistive technology.
    void setClickable(bool on) { clickable_ = on; }
    bool isClickable() const { return clickable_; }
    void click() { emit clicked(); }

  signals:
    void clicked();
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void fitToText();

    QString text_;
    bool autoSize_ = false;
    bool clickable_ = false;
    bool pressed_ = false;
};
