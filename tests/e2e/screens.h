#pragma once
// What the parvelo program shows, as a user expects to read it: the texts of the
// dialogue, the results screen and the report, and the pieces of transcript built
// from them. Plain lines begin with one blank; prompts stay on their line (the
// answer typed on standard input is not echoed into the captured transcript).

#include <string>
#include <vector>

namespace e2e::screen {

// A plain line: one blank, the text, the line end.
inline std::string plain(const std::string& text) { return " " + text + "\n"; }
inline const std::string empty = "\n";

// ----- start and method menu
inline const std::string title = "Расчет двойного П-контура (версия 3.55)";
inline const std::string method_1 = " 1. Расcчитать по формулам Шульгина?";  // Latin c
inline const std::string method_2 = " 2. Рассчитать как ФСС с внутренней связью?";
inline const std::string method_prompt = "     нажмите клавишу 1 или 2 ...  ";

// ----- rule for the intermediate resistance (method 1)
inline const std::string rsr_heading = "Необходимо задаться R cредней ступени трансформации:";  // Latin c
inline const std::string rsr_1 = " 1. Расcчитать через среднегеометрическое R?";  // Latin c
inline const std::string rsr_2 = " 2. Принять равным сопротивлению нагрузки?";
inline const std::string rsr_3 = " 3. Принять произвольное (0.5Rmin-2Rmax) значение?";
inline const std::string rsr_prompt = "     нажмите клавишу 1, 2 или 3 ...  ";

// ----- questions
inline const std::string ask_F = " Частота в Мгц : ";
inline const std::string ask_Qn1 = " Нагруженная добротность 1-го контура: ";
inline const std::string ask_Qn2 = " Нагруженная добротность 2-го контура: ";
inline const std::string ask_Qn = " Нагруженная добротность контура : ";
inline const std::string not_below_5 = "Введите значение не менее 5";
inline const std::string ask_Q01 = " Холостая добротность 1-го контура: ";
inline const std::string ask_Q02 = " Холостая добротность 2-го контура: ";
inline const std::string ask_Rvh = " Входное сопротивление, Ом : ";
inline const std::string ask_Rvyh = " Сопротивление нагрузки, Ом: ";
inline const std::string ask_Rsr = " Сопротивление средней ступени, Ом: ";
inline const std::string ask_Pvh = " Мощность на входе, Вт: ";

// ----- calculation that fails the realisability test
inline const std::string too_small_1 = "Для полученного коэффициента трансформа-";
inline const std::string too_small_2 = "ции слишком мала нагруженная добротность.";

// ----- after-calculation menu
inline const std::string menu_1 = " 1. Изменить частоту?";
inline const std::string menu_2 = " 2. Изменить нагруженную добротность?";
inline const std::string menu_3 = " 3. Записать результаты в файл?";
inline const std::string menu_4 = " 4. Выполнить новый расчет?";
inline const std::string menu_prompt = "  Сделайте выбор или введите 5 для выхода ...  ";
inline const std::string wrong_symbol = " Введен неверный символ, введите повторно...";
inline const std::string current_F = "  Текущая частота, МГц = ";
inline const std::string new_F = "  Новая частота,   МГц =       ";
inline const std::string current_Qn1 = "  Текущая  Qn1\t\t= ";
inline const std::string new_Qn1 = "  Новая    Qn1\t\t=       ";
inline const std::string current_Qn2 = "  Текущая  Qn2\t\t= ";
inline const std::string new_Qn2 = "  Новая    Qn2\t\t=       ";
inline const std::string current_Qn = "  Текущая  Qn\t\t= ";
inline const std::string new_Qn = "  Новая    Qn\t\t=       ";
inline const std::string saved = " данные записаны в файл rezultat.txt";
inline const std::string bye = "73!";

// ----- results screen
inline const std::string inputs_heading = "Исходные данные:";
inline const std::string results_heading = "Результаты расчета:";
inline const std::string method_1_line = "Расчет выполнен по формулам Шульгина";
inline const std::string method_2_line = "Расчет как ФСС с внутренней связью";

// Labels of the input block; method 1 has Qn1 and Qn2, method 2 the one Qn.
inline std::vector<std::string> screen_input_labels(int metod) {
    std::vector<std::string> labels = {" F, Мгц \t\t= "};
    if (metod == 1) {
        labels.push_back(" Qn1\t\t\t= ");
        labels.push_back(" Qn2\t\t\t= ");
    } else {
        labels.push_back(" Qn\t\t\t= ");
    }
    for (const char* l : {" Q01\t\t\t= ", " Q02\t\t\t= ", " R вх.,  Ом\t \t= ", " R вых., Ом\t\t= ",
                          " P вх.,  Вт\t\t= "})
        labels.push_back(l);
    return labels;
}

// The fourteen two-column lines of the results screen: left and right label.
// The С of "С1" in the capacitor currents and reactive powers is Cyrillic; the C of
// the element labels is Latin.
inline const std::vector<std::pair<std::string, std::string>> screen_result_labels = {
    {" C1, пФ \t\t= ", " I в С1, А (эфф.)\t= "},
    {" C2, пФ \t\t= ", " I в С2, А (эфф.)\t= "},
    {" C3, пФ \t\t= ", " I в С3, А (эфф.)\t= "},
    {" L1, мкГн \t\t= ", " I в L1, А (эфф.)\t= "},
    {" L2, мкГн \t\t= ", " I в L2, А (эфф.)\t= "},
    {" Полоса АЧХ (-1 дБ),кГц\t= ", " U вх.,  В (эфф.)\t= "},
    {" КПД контура, %\t\t= ", " U вых., В (эфф.)\t= "},
    {" Q в С1, ВАр \t\t= ", " P вых., Вт\t\t= "},
    {" Q в С2, ВАр \t\t= ", " Потери в  L1,  Вт\t= "},
    {" Q в С3, ВАр \t\t= ", " Потери в  L2,  Вт\t= "},
    {" Q в L1, ВАр \t\t= ", " KF-U 2-й гарм-ки, дБ\t= "},
    {" Q в L2, ВАр \t\t= ", " KF-I 2-й гарм-ки, дБ\t= "},
    {" S11, вх.  порт при F\t= ", " S22, вых. порт при F\t= "},
    {" R средней ступени, Ом\t= ", " Полоса S11(0.1), кГц\t= "},
};

// ----- report in rezultat.txt (the Linux build)
inline const std::string report_date = "Дата: ";

// The report's input labels are the screen's but for "P вх.", which has one blank
// less before "Вт".
inline std::vector<std::string> report_input_labels(int metod) {
    std::vector<std::string> labels = screen_input_labels(metod);
    labels.back() = " P вх., Вт\t\t= ";
    return labels;
}

inline const std::vector<std::pair<std::string, std::string>> report_result_labels = {
    {" C1, пФ \t\t= ", " I в С1, А (эфф.)\t= "},
    {" C2, пФ \t\t= ", " I в С2, А (эфф.)\t= "},
    {" C3, пФ \t\t= ", " I в С3, А (эфф.)\t= "},
    {" L1, мкГн \t\t= ", " I в L1, А (эфф.)\t= "},
    {" L2, мкГн \t\t= ", " I в L2, А (эфф.)\t= "},
    {" Полоса АЧХ(-1 дБ),кГц\t= ", " U вх.,  В (эфф.)\t= "},
    {" КПД контура, %\t= ", " U вых., В (эфф.)\t= "},
    {" Q в С1, ВАр \t\t= ", " P вых., Вт\t\t= "},
    {" Q в С2, ВАр \t\t= ", " Потери в  L1, Вт\t= "},
    {" Q в С3, ВАр \t\t= ", " Потери в  L2, Вт\t= "},
    {" Q в L1, ВАр \t\t= ", " KF-U 2-й гарм-ки,дБ\t= "},
    {" Q в L2, ВАр \t\t= ", " KF-I 2-й гарм-ки,дБ\t= "},
    {" S11 вх. порт при F\t= ", " S22 вых. порт при F\t= "},
    {" R средней ступени, Ом\t= ", " Полоса S11(0.1),кГц\t= "},
};

// ----- pieces of transcript

// Start screen up to the method prompt.
inline std::string start() {
    return plain(title) + empty + plain(method_1) + plain(method_2) + empty + method_prompt;
}

// After the method answer 1: the rule menu up to its prompt.
inline std::string rule_menu() {
    return empty + plain(std::string(52, '-')) + plain(rsr_heading) + empty + plain(rsr_1) + plain(rsr_2) +
           plain(rsr_3) + empty + rsr_prompt;
}

// The after-calculation menu up to its prompt.
inline std::string menu() {
    return empty + plain(menu_1) + plain(menu_2) + plain(menu_3) + plain(menu_4) + empty + menu_prompt;
}

inline std::string not_realisable() { return empty + plain(too_small_1) + plain(too_small_2); }

// The end after choice 5.
inline std::string end() { return empty + plain(bye); }

}  // namespace e2e::screen
