// The main program: method choice, input of all values, calculation, results screen
// and the after-calculation menu, one loop over these states until the exit choice.
#include "app/parvelo.h"

#include <cmath>
#include <new>
#include <optional>
#include <string>

#include "app/fatal.h"
#include "app/lines.h"
#include "app/printer.h"
#include "app/states.h"
#include "app/sub.h"

namespace {

enum class State { start, input, calculation, results, menu };

// lo <= x <= hi; a NaN lies in no range.
bool within(float x, float lo, float hi) { return x >= lo && x <= hi; }

// A real answer read until it passes its test; the prompt is written before every read.
template <typename Test>
float ask(Console& console, T prompt, Test accepted) {
    float x = 0.0f;
    while (!accepted(x)) {
        console.prompt(prompt);
        x = chislo(console);
    }
    return x;
}

// A menu answer read until it is one of 1..last; other numbers bring the prompt again.
int ask_choice(Console& console, T prompt, int last) {
    int choice = 0;
    do {
        console.prompt(prompt);
        choice = chislointeger(console);
    } while (choice < 1 || choice > last);
    return choice;
}

// The single loaded quality factor of method 2: an answer below Qnmin (or one that is
// no number) is answered with "Введите значение не менее 5" before the prompt again.
float ask_single_qn(Console& console, T prompt, float Qnmin,
                    bool (*also)(float qn, const Session& s), const Session& s) {
    while (true) {
        console.prompt(prompt);
        const float qn = chislo(console);
        if (within(qn, Qnmin, 50.0f) && also(qn, s)) return qn;
        if (!(qn >= Qnmin)) console.plain_line(T::not_below_5);
    }
}

// Start and method choice; for method 1 the rule for the intermediate resistance.
void choose_method(Session& s, Console& console, Platform& platform) {
    clear_screen(console, platform);
    console.plain_line(T::title);
    console.empty_line();
    console.plain_line(T::method_1);
    console.plain_line(T::method_2);
    console.empty_line();
    s.metod = ask_choice(console, T::method_prompt, 2);
    if (s.metod == 1) {
        console.empty_line();
        console.plain_ascii_line(std::string(52, '-'));
        console.plain_line(T::rsr_heading);
        console.empty_line();
        console.plain_line(T::rsr_1);
        console.plain_line(T::rsr_2);
        console.plain_line(T::rsr_3);
        console.empty_line();
        s.rsr_rule = ask_choice(console, T::rsr_prompt, 3);
        console.empty_line();
    }
}

bool frequency_ok(float F) { return within(F, 0.1f, 150.0f); }

// Q0 > 1.1 Qn (the product in 32 bits), and 15 <= Q0 <= 1001.
bool unloaded_ok(float Q0, float Qn) {
    const float limit = 1.1f * Qn;
    return Q0 > limit && within(Q0, 15.0f, 1001.0f);
}

}  // namespace

std::optional<float> rsr_without_question(const Session& s) {
    if (s.metod != 1 || s.rsr_rule == 1) {
        const float product = s.Rvh * s.Rvyh;
        return std::sqrt(product);
    }
    if (s.rsr_rule == 2) return s.Rvyh;
    return std::nullopt;
}

namespace {

// Input of all values; every question is asked until its answer passes.
void input_values(Session& s, Console& console, Platform& platform) {
    s.F = s.Qn1 = s.Qn2 = s.Q01 = s.Q02 = s.Rvh = s.Rvyh = s.Pvh = 0.0f;
    clear_screen(console, platform);
    console.empty_line();

    s.F = ask(console, T::ask_F, frequency_ok);
    s.Qnmin = s.metod == 1 ? 1.11f : 4.99f;
    const float Qnmin = s.Qnmin;
    if (s.metod == 1) {
        s.Qn1 = ask(console, T::ask_Qn1, [&](float x) { return within(x, Qnmin, 50.0f); });
        s.Qn2 = ask(console, T::ask_Qn2, [&](float x) { return within(x, Qnmin, 50.0f); });
    } else {
        s.Qn1 = ask_single_qn(console, T::ask_Qn, Qnmin,
                              [](float, const Session&) { return true; }, s);
        s.Qn2 = s.Qn1;
    }
    s.Q01 = ask(console, T::ask_Q01, [&](float x) { return unloaded_ok(x, s.Qn1); });
    s.Q02 = ask(console, T::ask_Q02, [&](float x) { return unloaded_ok(x, s.Qn2); });
    s.Rvh = ask(console, T::ask_Rvh, [](float x) { return within(x, 0.1f, 100000.0f); });
    s.Rvyh = ask(console, T::ask_Rvyh, [](float x) { return within(x, 0.1f, 100000.0f); });

    if (const std::optional<float> settled = rsr_without_question(s)) {
        s.Rsr = *settled;
    } else {
        const float lo = std::fmin(s.Rvh, s.Rvyh) / 2.0f;
        const float hi = 2.0f * std::fmax(s.Rvh, s.Rvyh);
        s.Rsr = 0.0f;
        s.Rsr = ask(console, T::ask_Rsr, [&](float x) { return within(x, lo, hi); });
    }
    s.Pvh = ask(console, T::ask_Pvh, [](float x) { return x > 0.01f && x <= 100000.0f; });
}

// Choice 1 after a realisable calculation: a new frequency.
void new_frequency(Session& s, Console& console) {
    console.ascii(labelled(console.converted(T::current_F), s.F, 12));
    console.end_line();
    s.F = 0.0f;
    s.F = ask(console, T::new_F, frequency_ok);
}

// Qn <= 0.95 Q0 (the product in 32 bits).
bool below_unloaded(float Qn, float Q0) {
    const float limit = 0.95f * Q0;
    return Qn <= limit;
}

// Choice 2: new loaded quality factors, from the frequency the last calculation began with.
void new_loaded_q(Session& s, Console& console) {
    s.F = s.Fsave;
    const float Qnmin = s.Qnmin;
    if (s.metod == 1) {
        console.ascii(labelled(console.converted(T::current_Qn1), s.Qn1, 11));
        console.end_line();
        s.Qn1 = 0.0f;
        s.Qn1 = ask(console, T::new_Qn1, [&](float x) {
            return within(x, Qnmin, 50.0f) && below_unloaded(x, s.Q01);
        });
        console.empty_line();
        console.ascii(labelled(console.converted(T::current_Qn2), s.Qn2, 11));
        console.end_line();
        s.Qn2 = 0.0f;
        s.Qn2 = ask(console, T::new_Qn2, [&](float x) {
            return within(x, Qnmin, 50.0f) && below_unloaded(x, s.Q02);
        });
    } else {
        console.ascii(labelled(console.converted(T::current_Qn), s.Qn1, 11));
        console.end_line();
        s.Qn1 = 0.0f;
        s.Qn1 = ask_single_qn(console, T::new_Qn, Qnmin,
                              [](float qn, const Session& ss) {
                                  return below_unloaded(qn, ss.Q01) && below_unloaded(qn, ss.Q02);
                              },
                              s);
        s.Qn2 = s.Qn1;
        console.empty_line();
    }
}

// The dialogue until the exit choice.
void dialogue(Session& s, Console& console, Platform& platform) {
    State state = State::start;
    while (true) {
        switch (state) {
            case State::start:
                choose_method(s, console, platform);
                state = State::input;
                break;
            case State::input:
                input_values(s, console, platform);
                state = State::calculation;
                break;
            case State::calculation:
                state = calculate(s, console, platform) ? State::results : State::menu;
                break;
            case State::results:
                show_results(s, console, platform);
                state = State::menu;
                break;
            case State::menu:
                console.empty_line();
                console.plain_line(T::menu_1);
                console.plain_line(T::menu_2);
                console.plain_line(T::menu_3);
                console.plain_line(T::menu_4);
                console.empty_line();
                s.vybor = ask_choice(console, T::menu_prompt, 5);
                switch (s.vybor) {
                    case 1:
                        if (s.flag_qmal == 1) {
                            state = State::start;
                            break;
                        }
                        new_frequency(s, console);
                        clear_screen(console, platform);
                        state = State::calculation;
                        break;
                    case 2:
                        new_loaded_q(s, console);
                        clear_screen(console, platform);
                        state = State::calculation;
                        break;
                    case 3:
                        if (s.flag_qmal == 1) {
                            state = State::start;
                            break;
                        }
                        output_printer(s.rezult, s.metod, console.build(), platform);
                        console.plain_line(T::saved);
                        console.flush();
                        platform.pause_one_second();
                        state = State::results;
                        break;
                    case 4:
                        state = State::start;
                        break;
                    default:  // 5, the end
                        console.empty_line();
                        console.plain_line(T::bye);
                        console.flush();
                        platform.pause_one_second();
                        clear_screen(console, platform);
                        return;
                }
                break;
        }
    }
}

}  // namespace

void clear_screen(Console& console, Platform& platform) {
    console.flush();
    platform.run_command(std::string(console.build().clear_command));
}

int run_parvelo(Console& console, Platform& platform) {
    Session s;
    return run_parvelo(console, platform, s);
}

int run_parvelo(Console& console, Platform& platform, Session& s) {
    try {
        dialogue(s, console, platform);
        console.flush();
        return 0;
    } catch (const FatalStop& stop) {
        console.error_lines(stop.lines);
        return stop.status;
    } catch (const std::bad_alloc&) {
        // a working table of the engine that cannot be obtained ends the program like
        // one of the sweep tables
        const FatalStop stop = memory_stop();
        console.error_lines(stop.lines);
        return stop.status;
    } catch (const InputEnded&) {
        console.error_lines({std::string(console.converted(T::input_ended))});
        return exit_input_ended;
    }
}
