#include "shell/helptext.h"

namespace calc::shell {

// The letters G, F, H, R, C and the F of F1 are Latin; every П is Cyrillic. Line
// 13 has an en dash, every other dash is a hyphen-minus; line 7 ends with a space.
const std::array<std::u16string_view, 21> kHelpLines{
    u"Управление калькулятором с клавиатуры.",
    u"Включить Num Lock.",
    u"G - Ввод памяти, кнопка П+",
    u"F - Показать память, кнопка П",
    u"H - Удалить память или двойной щелчок по кнопке П+",
    u"R - Квадратный корень.",
    u"C - Число в любой степени. Вводим число, ",
    u"нажимаем кнопку степень, вводим число степени,",
    u"нажимаем кнопку результат.",
    u"F1 - Закрыть программу.",
    u"% - После +,-,*,/ нажать кнопку проценты.",
    u"80 + 20% = 96",
    u"Клавиша минус Num Lock \u2013 вычитание.",
    u"Клавиша минус - Число с минусом.",
    u"Клавиша =  - Результат.",
    u"Клавиша , - Запятая",
    u"Delete  - Сброс данных.",
    u"BackSpace - Удалить последний символ.",
    u"",
    u"Мышь: щёлкните по клавише калькулятора.",
    u"Alt+F4 - Закрыть это окно справки.",
};

std::u16string helpText(std::u16string_view lineBreak) {
    std::u16string text;
    for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
        if (i != 0) text += lineBreak;
        text += kHelpLines[i];
    }
    return text;
}

} // namespace calc::shell
