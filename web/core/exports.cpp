// The core's entry points for the page's script, as plain C functions. Each
// event returns the Frame as one JSON object; a returned string stays valid
// until the next call.
#include "input/facelayout.h"
#include "input/keytable.h"
#include "shell/helptext.h"
#include "shell/hittest.h"
#include "shell/windowtexts.h"
#include "web/core/text.h"
#include "web/core/websession.h"

#include <memory>
#include <string>

namespace {

using calc::web::Frame;

std::unique_ptr<calc::web::WebSession> session = std::make_unique<calc::web::WebSession>();
std::string reply;

std::string flag(bool value) {
    return value ? "true" : "false";
}

const char* frameJson(const Frame& frame) {
    const calc::Display& d = frame.display;
    reply = "{\"LP\":" + calc::web::jsonString(d.LP) + ",\"LZ\":" + calc::web::jsonString(d.LZ) +
            ",\"LPZ\":" + calc::web::jsonString(d.LPZ) + ",\"dot\":" + flag(d.Shape1);
    reply += ",\"error\":";
    reply += frame.errorBox ? "{\"title\":" + calc::web::jsonString(frame.errorBox->title) +
                                  ",\"text\":" + calc::web::jsonString(frame.errorBox->text) + "}"
                            : "null";
    const char* clipboard[] = {"", "copy", "paste"};
    reply += ",\"help\":" + flag(frame.openHelp) + ",\"close\":" + flag(frame.closeWindow) +
             ",\"used\":" + flag(frame.used) + ",\"clipboard\":\"" +
             clipboard[static_cast<int>(frame.clipboard)] + "\"}";
    return reply.c_str();
}

std::string rectJson(const calc::Rect& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.width) + "," + std::to_string(r.height) + "]";
}

calc::shell::MouseButton button(int which) {
    // MouseEvent.button: 0 left, 1 middle, 2 right, more for further buttons.
    using calc::shell::MouseButton;
    return which == 0   ? MouseButton::Left
           : which == 1 ? MouseButton::Middle
           : which == 2 ? MouseButton::Right
                        : MouseButton::Other;
}

std::string textJson(const char* name, std::u16string_view text) {
    return std::string(",\"") + name + "\":" + calc::web::jsonString(text);
}

} // namespace

extern "C" {

// The window's layout: the key areas with their accessible names, the help
// area, the display labels, the memory dot, the help text and the windows'
// other texts.
const char* pc_layout() {
    reply = "{\"keys\":[";
    for (int area = 0; area < calc::shell::kHelpAreaIndex; ++area)
        reply += std::string(area == 0 ? "" : ",") + "{\"name\":\"" +
                 calc::kKeyTable[static_cast<std::size_t>(area)].name +
                 "\",\"caption\":" + calc::web::jsonString(calc::shell::accessibleName(area)) +
                 ",\"area\":" + rectJson(calc::shell::areaRect(area)) + "}";
    reply += "],\"help\":" + rectJson(calc::kHelpArea) + ",\"LZ\":" + rectJson(calc::kLZ.rect) +
             ",\"LP\":" + rectJson(calc::kLP.rect) + ",\"LPZ\":" + rectJson(calc::kLPZ.rect) +
             ",\"dot\":" + rectJson(calc::kShape1Rect) +
             textJson("helpText", calc::shell::helpText(u"\n")) +
             textJson("helpName", calc::shell::accessibleName(calc::shell::kHelpAreaIndex)) +
             textJson("mainCaption", calc::shell::kMainWindowCaption) +
             textJson("helpCaption", calc::shell::kHelpWindowCaption) +
             textJson("dotName", calc::shell::kMemoryDotName) +
             textJson("copy", calc::shell::kCopyItem) + textJson("paste", calc::shell::kPasteItem) +
             "}";
    return reply.c_str();
}

// F1 where the page cannot close itself: the calculator as a new start has it.
const char* pc_restart() {
    session = std::make_unique<calc::web::WebSession>();
    return frameJson(session->helpClosed());
}

const char* pc_key(const char* code, const char* key, int ctrl, int shift) {
    return frameJson(session->keyDown(code, key, ctrl != 0, shift != 0));
}

const char* pc_mouse_down(int which, int x, int y, int clickCount) {
    return frameJson(session->mouseDown(button(which), x, y, clickCount));
}

const char* pc_mouse_up(int which, int x, int y) {
    return frameJson(session->mouseUp(button(which), x, y));
}

const char* pc_activate(int target) {
    return frameJson(session->activate(target));
}

const char* pc_paste(const char* text) {
    return frameJson(session->paste(calc::web::fromUtf8(text)));
}

const char* pc_help_closed() {
    return frameJson(session->helpClosed());
}

const char* pc_error_closed() {
    return frameJson(session->errorBoxClosed());
}

const char* pc_copy() {
    reply = calc::web::toUtf8(session->copyText());
    return reply.c_str();
}

// Whether a right click at this point opens the copy-and-paste menu: over the
// display panel only, and not under the error box.
int pc_menu_at(int x, int y) {
    return !session->modal() && calc::shell::onDisplayPanel({x, y});
}

} // extern "C"
