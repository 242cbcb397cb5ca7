// One read of the clipboard's text from another program on X11, without
// waiting for it: a ConvertSelection to one of the program's own windows,
// whose SelectionNotify is taken from Qt's X connection as it passes. The owner
// answers when it will: the text comes through `received`, a refusal through
// `failed`, and an owner that never answers gives neither (the caller gives up
// after its own bound). Qt's own QClipboard::text() waits for the answer in a
// loop of its own instead, up to 5 s for each of the forms it asks for, and
// the window freezes meanwhile.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

class X11SelectionRequest : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    // `requestor` is the window the answer is written to.
    X11SelectionRequest(xcb_connection_t* connection, std::uint32_t requestor, QObject* parent);
    ~X11SelectionRequest() override;

    // Asks the clipboard's owner for its text.
    void start();
    // Forgets the request under way: a late answer is dropped.
    void cancel();

  signals:
    void received(const QString& text);
    void failed();

  private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void convert(std::uint32_t target);
    void takeProperty();

    xcb_connection_t* connection_;
    std::uint32_t requestor_;
    std::uint32_t clipboard_;
    std::uint32_t utf8_;
    std::uint32_t incremental_;
    std::uint32_t property_;
    std::uint32_t target_ = 0; // the form asked for, 0 when no request is under way
};
