/*
 * A constant table that ties each rectangle of the face to a key and a caption; including the
 * header first gives the const array external linkage.
 */
#include "ui/keyarea.h"

using calc::Key;

// Rectangles are left, top, width, height: L1 covers x 14 to 69 and y 280 to 312. No two overlap,
// so a point hits at most one. Only LPA sets a double-click key; the others default to nullopt.
const std::array<KeyArea, 24> kKeyAreas{{
    {"L1", {14, 280, 56, 33}, Key::Digit1, u"1"},
    {"L2", {94, 280, 56, 33}, Key::Digit2, u"2"},
    {"L3", {170, 280, 56, 33}, Key::Digit3, u"3"},
    {"L4", {14, 334, 56, 33}, Key::Digit4, u"4"},
    {"L5", {93, 334, 56, 33}, Key::Digit5, u"5"},
    {"L6", {170, 334, 56, 33}, Key::Digit6, u"6"},
    {"L7", {15, 387, 56, 33}, Key::Digit7, u"7"},
    {"L8", {92, 387, 56, 33}, Key::Digit8, u"8"},
    {"L9", {170, 387, 56, 33}, Key::Digit9, u"9"},
    {"L0", {15, 440, 56, 33}, Key::Digit0, u"0"},
    {"LZP", {91, 440, 56, 33}, Key::Comma, u","},
    {"LRV", {169, 440, 56, 33}, Key::Equals, u"="},
    {"LM", {250, 440, 56, 33}, Key::Subtract, u"-"},
    {"LPL", {250, 387, 56, 33}, Key::Add, u"+"},
    {"LY", {250, 334, 56, 33}, Key::Multiply, u"*"},
    {"LR", {250, 280, 56, 33}, Key::Divide, u"/"},
    {"LPR", {249, 227, 56, 33}, Key::Percent, u"%"},
    {"LPA", {170, 227, 56, 33}, Key::Store, u"П+", Key::MemoryClear},
    {"LPV", {94, 227, 56, 33}, Key::Recall, u"П"},
    {"LZD", {16, 227, 56, 33}, Key::Backspace, u"<-"},
    {"LKK", {14, 176, 56, 33}, Key::Root, u"√"},
    {"LK", {91, 176, 56, 33}, Key::Power, u"x²"},
    {"LMP", {170, 176, 56, 33}, Key::Sign, u"+/-"},
    {"LC", {249, 174, 56, 33}, Key::Clear, u"C"},
}};
