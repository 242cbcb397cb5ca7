// A transparent label laid over the face picture. It paints nothing but the
// glyphs of its text (one line, from its top-left corner, cut at its edges), so
// a label without text shows the picture through it. The key areas and the
// help area are such labels without text; the display labels carry the text
// the calculator shows.
//
// A label takes no mouse event of its own: they pass to the main window,
// whose session decides clicks over the whole face. An assistive
// technology's press of a key area or the help area raises pressed().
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
    void press() { emit pressed(); }

  signals:
    void pressed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void fitToText();

    QString text_;
    bool autoSize_ = false;
    bool clickable_ = false;
};
