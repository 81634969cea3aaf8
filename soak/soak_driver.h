/*
 * Runs whole sessions of the program in-process, with a seeded random user who answers every
 * prompt. LineSource asks Driver::next_line for each line the program reads. That call first
 * checks the output collected in StringSink since the previous read against the Expect set by the
 * previous answer, and only then draws the next answer and sets a new Expect. The Driver keeps a
 * Model of the inputs the program should now hold, along with snapshots of data1, data2, data3 and
 * rezultat.txt, and compares each calculation and save with them; expected_files re-derives from
 * the inputs how many lines the data files must hold. Construct the Driver just before the session
 * starts, because it snapshots the files and the plot counter. After the program returns, call
 * finish with the pause and plot counters read before the run. Stats can be shared by many
 * sessions, and its first failure stops every later read.
 */
#pragma once
// A seeded random user for whole sessions of the program in-process. It answers
// each prompt that the program shows with a valid or an invalid answer, and checks
// after every answer what the program did with it: an invalid answer brings the
// same prompt again, a valid one moves on, every completed input is followed by
// one calculation (a results screen with its plot, or the two-line message of a
// design that is not realisable), the data files hold exactly the lines of the last
// realisable design, every save appends exactly one complete report equal to the
// screen, and the session ends only after the exit choice.

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/sub.h"
#include "app/texts.h"
#include "engine/subpolosa.h"
#include "soak/quiet_platform.h"
#include "soak/transcript.h"

namespace soak {

// Standard output of a session, collected into a string.
class StringSink final : public std::streambuf {
public:
    // Holds the output since the last read. next_line moves it out, so each check sees only the
    // segment printed in response to one answer.
    std::string text;

protected:
    // No put area is ever set, so each single character written arrives here. EOF is not stored,
    // and returning not_eof keeps the stream from entering a failed state.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    // Block writes are appended whole. Returning n tells the stream that every character was
    // taken.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
};

// Standard input of a session: every line is asked of the driver when the program
// reads, so that the answer can depend on the prompt on the screen.
template <typename Driver>
class LineSource final : public std::streambuf {
public:
    // The driver is held by reference, so it must outlive this buffer.
    explicit LineSource(Driver& driver) : driver_(driver) {}

protected:
    // Characters left over from the current line are served first. The driver is only asked again
    // once the line has been consumed, so each answer is drawn after the program has printed
    // everything that precedes its read.
    int_type underflow() override {
        if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
        // Once the driver has said no, ended_ keeps every later read at EOF without asking it
        // again.
        if (ended_ || !driver_.next_line(line_)) {
            ended_ = true;
            return traits_type::eof();
        }
        // Answers are stored without a line end, so one is added here to let line-based reads find
        // the end of the answer.
        line_ += '\n';
        // The get area points into line_, which stays unchanged until the next underflow, and that
        // only happens after the whole line has been read.
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    Driver& driver_;
    std::string line_;
    bool ended_ = false;
};

// Totals over every session that shares this object. The choice arrays are indexed by the number
// typed, so index 0 stays unused: methods are 1–2, rules 1–3, and menu choices 1–5, where 5 is the
// exit.
struct Stats {
    long sessions = 0;
    long answers = 0;
    long invalid_answers = 0;
    long calculations = 0;
    long realisable = 0;
    long failed_designs = 0;
    long saves = 0;
    long data_lines_checked = 0;
    long method_choices[3] = {0, 0, 0};
    long rule_choices[4] = {0, 0, 0, 0};
    long menu_choices[6] = {0, 0, 0, 0, 0, 0};
    // Only the first failure is kept. Once it is set, next_line refuses input for every later
    // session that uses these Stats.
    std::string failure;          // the first fault found, empty when none
    std::vector<std::string> notes;  // odd but not wrong: shown in the summary
};

// A missing file and an empty file both give an empty string; exists tells them apart. Binary mode
// keeps any carriage returns, so comparisons are byte for byte.
inline std::string read_file(const char* name, bool& exists) {
    std::ifstream in(name, std::ios::binary);
    exists = static_cast<bool>(in);
    std::ostringstream s;
    if (in) s << in.rdbuf();
    return s.str();
}

// For callers that need only the content; a missing file reads as empty.
inline std::string read_file(const char* name) {
    bool exists = false;
    return read_file(name, exists);
}

// none means that no known prompt text ends the segment.
enum class Prompt {
    none, method, rule, F, Qn1, Qn2, Qn, Q01, Q02, Rvh, Rvyh, Rsr, Pvh,
    menu, new_F, new_Qn1, new_Qn2, new_Qn
};

// Maps each dialogue text to the prompt it stands for. check keeps the last entry whose text ends
// the segment, so if one text were a suffix of another, the later entry in this table would win.
inline const std::vector<std::pair<T, Prompt>>& prompts() {
    static const std::vector<std::pair<T, Prompt>> table = {
        {T::method_prompt, Prompt::method}, {T::rsr_prompt, Prompt::rule},
        {T::ask_F, Prompt::F},              {T::ask_Qn1, Prompt::Qn1},
        {T::ask_Qn2, Prompt::Qn2},          {T::ask_Qn, Prompt::Qn},
        {T::ask_Q01, Prompt::Q01},          {T::ask_Q02, Prompt::Q02},
        {T::ask_Rvh, Prompt::Rvh},          {T::ask_Rvyh, Prompt::Rvyh},
        {T::ask_Rsr, Prompt::Rsr},          {T::ask_Pvh, Prompt::Pvh},
        {T::menu_prompt, Prompt::menu},     {T::new_F, Prompt::new_F},
        {T::new_Qn1, Prompt::new_Qn1},      {T::new_Qn2, Prompt::new_Qn2},
        {T::new_Qn, Prompt::new_Qn},
    };
    return table;
}

// The size test comes first, so substr is never asked to start before the string.
inline bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Counts non-overlapping occurrences, because the search resumes after the end of each match. For
// example, "aaaa" contains "aa" twice, not three times.
inline std::size_t count_of(std::string_view s, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, at + what.size())) ++n;
    return n;
}

// Lines that the data files of one realisable design must have, by the dialogue's
// own rule (ngraf - 1) div s + 1, with ngraf re-derived from the engine's step rule.
struct ExpectedFiles {
    // lines1 is the line count of data1; lines23 is the line count of data2 and also of data3.
    int lines1 = 0, lines23 = 0;
    // These are frequencies in MHz. step_mhz is the sweep step of the first band only, and it sets
    // the tolerance on the first line of data1.
    double first1 = 0, first23 = 0, step_mhz = 0;
};

// Each step is kept in its own float so that rounding happens in float at every step. For example,
// nsweep 1000, f_low 0.5 and fmax 1.5 give a ratio of 333.33, which rounds to 333, leaving 667.
inline int kept(int nsweep, float f_low, float fmax) {
    const float n = static_cast<float>(nsweep);
    const float product = f_low * n;
    const float ratio = product / fmax;
    return nsweep - static_cast<int>(std::round(ratio));
}

// Works out two bands from F and the loaded Q values. The first band is for data1 and the second
// for data2 and data3; each sets its own fmin, fmax and sweep.
inline ExpectedFiles expected_files(float F_mhz, float Qn1, float Qn2) {
    ExpectedFiles e;
    // The frequency is converted from MHz to Hz in float, so later products round the same way
    // each time.
    const float f = F_mhz * 1000000.0f;
    const float fstart = 1000.0f;
    float fmax, fmin, deltaf = 0.0f;
    int nsweep = 0;
    // The 3.51 threshold here and the 2.51 threshold below are why the Qn answers for method 1
    // include the exact edges "3.51", "3.52" and "2.51".
    if (Qn1 > 3.51f || Qn2 > 3.51f) {
        fmax = f * 1.5f;
        fmin = f * 0.5f;
    } else {
        fmax = f * 1.7f;
        fmin = f * 0.3f;
    }
    // delta fills deltaf and nsweep for the band that ends at fmax.
    delta(f, fstart, fmax, deltaf, nsweep);
    const int ngraf1 = kept(nsweep, fmin, fmax);
    const float f_mhz = f * 1e-6f;
    // The same kshag serves both bands: data1 divides by kshag, and data2 and data3 divide by
    // kshag - 2. For example, ngraf1 667 with kshag 5 gives 666 / 5 + 1 = 134 lines.
    const int kshag = findeshag(f_mhz);
    e.lines1 = (ngraf1 - 1) / kshag + 1;
    e.first1 = fmin / 1e6;
    e.step_mhz = deltaf / 1e6;
    if (Qn1 > 2.51f || Qn2 > 2.51f) {
        fmax = f * 1.2f;
        fmin = f * 0.5f;
    } else {
        fmax = f * 1.5f;
        fmin = f * 0.3f;
    }
    // The deltaf from this call is not stored, so the data2 start is checked by relative error
    // alone.
    delta(f, fstart, fmax, deltaf, nsweep);
    const int ngraf2 = kept(nsweep, fmin, fmax);
    e.lines23 = (ngraf2 - 1) / (kshag - 2) + 1;
    e.first23 = fmin / 1e6;
    return e;
}

// One Driver per session. It is the only writer of the session's answers, and it checks the
// program's behaviour between reads.
class Driver {
public:
    // `answers`: answers of this session before the driver chooses the exit at the
    // next menu. `date`: the date the platform gives, CCYYMMDD.
    Driver(std::mt19937_64& rng, QuietPlatform& platform, StringSink& out, long answers, Stats& stats,
           std::string date = "20240229")
        : rng_(rng), platform_(platform), out_(out), budget_(answers), stats_(stats), date_(std::move(date)) {
        // The session counter is bumped first, so failure messages from this session carry its own
        // number.
        ++stats_.sessions;
        bool exists = false;
        // The existing report length is the point after which this session's saves must append.
        report_size_ = read_file("rezultat.txt", exists).size();
        // This baseline lets a design that is not realisable, and the end of the session, prove
        // that no file was touched.
        snapshot_files();
        // Plots made before this session are excluded; check counts only the plots made since the
        // previous read.
        plots_seen_ = platform_.plots;
    }

    // Every answer typed in this session, each without its line end.
    const std::vector<std::string>& typed() const { return typed_; }

    // Keeps the whole console output of the session (for a replay through the real
    // program); off by default, since a long soak writes megabytes.
    void record_transcript() { recording_ = true; }
    // This stays empty unless record_transcript was called before the session ran.
    const std::string& transcript() const { return transcript_; }

    // At most n saves in this session; choice 3 then becomes choice 1 or 2.
    void limit_saves(long n) { save_limit_ = n; }

    // The program reads a line: check what it did with the last answer, then answer
    // the prompt it shows now. False ends the input (only after a fault).
    bool next_line(std::string& line) {
        // Returning false makes LineSource report EOF, so the program runs out of input and stops
        // soon after the first fault.
        if (!stats_.failure.empty()) return false;
        // exit_sent_ is set when "5" is answered at the menu, so any further read shows that the
        // exit did not end the program.
        if (exit_sent_) {
            fail("the program reads again after the exit choice");
            return false;
        }
        // The moved-from sink string is cleared so that it starts empty for the next segment.
        std::string segment = std::move(out_.text);
        out_.text.clear();
        if (recording_) transcript_ += segment;
        // Judges the segment against expect_, which the previous answer set. At the first read,
        // expect_ is still start.
        check(segment);
        if (!stats_.failure.empty()) return false;
        // The exit is only sent at a menu. If 2000 more answers pass after the budget is used up,
        // the session has stopped reaching the menu; with a budget of 100, this fires at answer
        // 2101.
        if (answers_ > budget_ + 2000) {
            fail("no menu reached for 2000 answers");
            return false;
        }
        // answer() also sets expect_ (and next_ where needed) for the check at the following read.
        line = answer();
        typed_.push_back(line);
        ++answers_;
        ++stats_.answers;
        return true;
    }

    // After run_parvelo has returned with `status`.
    void finish(int status, long pauses_before, long plots_before) {
        // The remaining output is added to the transcript even when the session has already
        // failed, so a replay sees the whole session.
        if (recording_) transcript_ += out_.text;
        if (!stats_.failure.empty()) return;
        // The program returned on its own, for example at EOF after a fault, without ever being
        // told to exit.
        if (!exit_sent_) {
            fail("the program stopped with status " + std::to_string(status) + " before the exit choice");
            return;
        }
        if (status != 0) fail("exit status " + std::to_string(status) + " after the exit choice");
        // After the exit, nothing but the closing text may be printed, since the read for "5".
        if (out_.text != "\n 73!\n") fail("the end shows '" + out_.text + "' instead of an empty line and 73!");
        // Each save pauses once and the end pauses once. For example, 2 saves must give 3 pauses.
        if (platform_.pauses - pauses_before != saves_ + 1)
            fail("pauses " + std::to_string(platform_.pauses - pauses_before) + " for " + std::to_string(saves_) +
                 " saves and the end");
        // Every realisable calculation plots once; a design that is not realisable plots nothing.
        if (platform_.plots - plots_before != realisable_)
            fail("plots " + std::to_string(platform_.plots - plots_before) + " for " +
                 std::to_string(realisable_) + " realisable designs");
        // The baseline here is the data files of the last realisable design, because
        // check_data_files re-snapshots after each one.
        check_files_unchanged("at the end of the session");
    }

    // Later faults are dropped so that the summary points at the cause, not at its knock-on
    // effects.
    void fail(const std::string& why) {
        if (!stats_.failure.empty()) return;
        stats_.failure = why + " (session " + std::to_string(stats_.sessions) + ", answer " +
                         std::to_string(answers_) + ", last answer '" +
                         (typed_.empty() ? std::string() : typed_.back()) + "')";
    }

private:
    // What the last answer must lead to.
    enum class Expect {
        start,          // the title and the method menu
        same_prompt,    // a refused real answer or a menu number out of range
        below_message,  // a refused Qn of method 2 below its minimum: message, prompt
        bad_symbol,     // a menu answer that is not a whole number: the message alone
        silent,         // an empty line at a menu: nothing at all
        next_prompt,    // an accepted answer: another prompt
        calculation,    // the last answer of an input: one calculation, then the menu
        save,           // choice 3 after a realisable design
        prompt_is,      // a menu choice: this prompt next
    };

    // Draws in double and narrows to float, which is the precision the typed value is rounded to
    // anyway.
    float uniform(double lo, double hi) { return static_cast<float>(std::uniform_real_distribution<double>(lo, hi)(rng_)); }
    // Spreads draws evenly over the decades: over 0.1 to 100000, each of the six decades gets
    // about one sixth of the answers. Both bounds must be positive.
    double log_uniform(double lo, double hi) {
        return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng_));
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    // n must be at least 1, because the range is 0 to n - 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void check(const std::string& seg) {
        // Plots since the previous read only. plots_seen_ is moved on straight away, so every plot
        // is counted once.
        const long plots = platform_.plots - plots_seen_;
        plots_seen_ = platform_.plots;
        const std::size_t too_small = count_of(seg, utf8(T::too_small_1));
        const std::size_t saved = count_of(seg, utf8(T::saved));
        const auto screens = transcript::results_screens(seg);

        // Which prompt the program shows now.
        Prompt now = Prompt::none;
        // If no table text ends the segment, now stays none; the bad_symbol and silent cases
        // replace it further down.
        for (const auto& [text, p] : prompts())
            if (ends_with(seg, utf8(text))) now = p;

        const bool calculation = expect_ == Expect::calculation;
        const bool save = expect_ == Expect::save;
        // A plot or the first "too small" line may only follow the last answer of an input.
        if (!calculation && (plots != 0 || too_small != 0))
            return fail("a calculation where none was due");
        // A results screen is also allowed after a save, because the program shows it again there.
        if (!calculation && !save && (!screens.empty() || saved != 0))
            return fail("a results screen or a save where none was due");

        switch (expect_) {
            case Expect::start:
                if (now != Prompt::method || count_of(seg, utf8(T::title)) != 1)
                    return fail("no title and method menu at the start");
                break;
            case Expect::same_prompt:
                // The comparison is exact, so any extra output before the repeated prompt counts
                // as a fault.
                if (seg != prompt_text(prompt_)) return fail("a refused answer did not bring the same prompt alone: '" + seg + "'");
                break;
            case Expect::below_message:
                if (seg != transcript::plain(utf8(T::not_below_5)) + "\n" + prompt_text(prompt_))
                    return fail("a Qn below 4.99 did not bring the message and the prompt: '" + seg + "'");
                break;
            case Expect::bad_symbol:
                if (seg != transcript::plain(utf8(T::bad_symbol)) + "\n")
                    return fail("a menu answer that is no whole number did not bring the message alone: '" + seg + "'");
                // The message has no prompt after it, so the prompt being answered stays the one
                // in force.
                now = prompt_;  // the menu reads again without its prompt
                break;
            case Expect::silent:
                if (!seg.empty()) return fail("an empty line at a menu brought output: '" + seg + "'");
                now = prompt_;
                break;
            case Expect::next_prompt:
                // Moving on means showing a known prompt that differs from the one just answered.
                if (now == Prompt::none || now == prompt_) return fail("an accepted answer did not move on: '" + seg + "'");
                break;
            case Expect::prompt_is:
                if (now != next_) return fail("a menu choice led to the wrong prompt: '" + seg + "'");
                // A return to the method menu must print the title exactly once.
                if (next_ == Prompt::method && count_of(seg, utf8(T::title)) != 1) return fail("a restart without the title");
                break;
            case Expect::calculation:
                check_calculation(seg, plots, too_small, screens);
                if (now != Prompt::menu) return fail("no menu after a calculation");
                break;
            case Expect::save:
                check_save(seg, saved, screens);
                if (now != Prompt::menu) return fail("no menu after a save");
                break;
        }
        // This runs after every expectation, so a segment that ends without a prompt fails even if
        // its content was right.
        if (now == Prompt::none) return fail("no prompt on the screen before a read: '" + seg + "'");
        // answer() replies to this prompt at the same read.
        prompt_ = now;
    }

    // Returns an empty string for none, which matches no segment that has output in it.
    static std::string prompt_text(Prompt p) {
        for (const auto& [text, q] : prompts())
            if (q == p) return std::string(utf8(text));
        return {};
    }

    // Sorts the calculation into one of two outcomes. A realisable design gives exactly one plot,
    // no "too small" line and one results screen. A design that is not realisable gives no plot,
    // one "too small" line and no screen. Any other mix fails.
    void check_calculation(const std::string& seg, long plots, std::size_t too_small,
                           const std::vector<transcript::Block>& screens) {
        ++stats_.calculations;
        const float used_F = m_.F;
        // Fsave records the F of this calculation; menu choice 2 puts the model's F back to it.
        m_.Fsave = m_.F;
        if (plots == 1 && too_small == 0 && screens.size() == 1) {
            ++stats_.realisable;
            ++realisable_;
            last_realisable_ = true;
            const transcript::Block& b = screens[0];
            const std::string why = transcript::check_inputs(b);
            if (!why.empty()) return fail("results screen inputs out of range: " + why);
            const std::string nonfinite = transcript::nonfinite_results(b);
            // Non-finite results are only noted; they do not stop the soak.
            if (!nonfinite.empty()) note("non-finite results " + nonfinite + "for inputs " + inputs_text());
            if (b.method != m_.metod) return fail("results screen of the wrong method");
            // A non-finite field never matches, whatever v is. Finite fields may differ by at most
            // 0.0006, which covers the rounding of the printed figures.
            auto near = [](const transcript::Field& f, float v) {
                return f.finite && std::fabs(f.value - static_cast<double>(v)) <= 0.0006;
            };
            if (!near(b.F, used_F) || !near(b.Qn1, m_.Qn1) || !near(b.Qn2, m_.Qn2) || !near(b.Q01, m_.Q01) ||
                !near(b.Q02, m_.Q02) || !near(b.Rvh, m_.Rvh) || !near(b.Rvyh, m_.Rvyh))
                return fail("results screen does not show the typed inputs " + inputs_text());
            // A relative tolerance is used because power can reach 100000. For Pvh 100, the
            // allowed difference is 0.1006. A mismatch is only noted.
            if (std::fabs(b.P.value - m_.Pvh) > 1e-3 * m_.Pvh + 0.0006)
                note("P in " + b.P.text + " against the typed " + std::to_string(m_.Pvh));
            // Kept so that a later save can be compared line for line with this screen.
            last_screen_ = b.all;
            // Also makes these file contents the baseline for later checks that nothing changed.
            check_data_files(used_F);
        } else if (plots == 0 && too_small == 1 && screens.empty()) {
            ++stats_.failed_designs;
            last_realisable_ = false;
            if (count_of(seg, utf8(T::too_small_2)) != 1) return fail("the second message line is missing");
            // The files of the previous realisable design must survive a failed design untouched.
            check_files_unchanged("after a design that is not realisable");
        } else {
            fail("a completed input gave " + std::to_string(plots) + " plots, " + std::to_string(too_small) +
                 " messages and " + std::to_string(screens.size()) + " results screens");
        }
    }

    // The save must show its message once and show again the very screen of the last realisable
    // calculation. rezultat.txt must keep its earlier bytes and grow by exactly one complete
    // report with the same figures.
    void check_save(const std::string& /*seg*/, std::size_t saved, const std::vector<transcript::Block>& screens) {
        ++stats_.saves;
        ++saves_;
        if (saved != 1) return fail("no save message after choice 3");
        if (screens.size() != 1 || screens[0].all != last_screen_)
            return fail("the results screen after a save differs from the one before");
        const std::string file = read_file("rezultat.txt");
        // Both the old length and the old bytes must form the prefix, so rewriting the file in
        // place with a longer text also fails.
        if (file.size() <= report_size_ || file.compare(0, report_size_, old_report_) != 0)
            return fail("rezultat.txt did not keep its earlier content and grow");
        std::string error;
        // Only the appended part is parsed, with the session's date, which the report is checked
        // against.
        const auto added = transcript::reports(std::string_view(file).substr(report_size_), error, date_);
        if (!error.empty()) return fail("the saved report is not complete: " + error);
        if (added.size() != 1) return fail(std::to_string(added.size()) + " reports appended by one save");
        if (added[0].all != last_screen_) return fail("the report's figures differ from the screen's");
        // The new file becomes the baseline for the next save and for the checks that nothing
        // changed.
        report_size_ = file.size();
        old_report_ = file;
    }

    // old_report_ is refreshed as well, so a data-file check leaves the report baseline equal to
    // the file as it is now.
    void snapshot_files() {
        files_[0] = read_file("data1", exist_[0]);
        files_[1] = read_file("data2", exist_[1]);
        files_[2] = read_file("data3", exist_[2]);
        old_report_ = read_file("rezultat.txt");
    }

    // Existence is compared as well as content, so creating an empty file where there was none
    // counts as a change.
    void check_files_unchanged(const char* when) {
        static const char* const names[3] = {"data1", "data2", "data3"};
        for (int k = 0; k < 3; ++k) {
            bool exists = false;
            if (read_file(names[k], exists) != files_[k] || exists != exist_[k])
                return fail(std::string(names[k]) + " changed " + when);
        }
        if (read_file("rezultat.txt") != old_report_) fail(std::string("rezultat.txt changed ") + when);
    }

    // Runs after a realisable calculation. It checks the line counts against expected_files, the
    // format of each line, rising frequencies, matching frequency columns in data2 and data3, and
    // the first frequency of each file.
    void check_data_files(float F) {
        const ExpectedFiles e = expected_files(F, m_.Qn1, m_.Qn2);
        snapshot_files();
        const auto l1 = transcript::split_lines(files_[0]);
        const auto l2 = transcript::split_lines(files_[1]);
        const auto l3 = transcript::split_lines(files_[2]);
        // every file ends with a line end, so its last piece is empty
        if (l1.back() != "" || l2.back() != "" || l3.back() != "") return fail("a data file without a final line end");
        // The count excludes the empty piece after the final line end.
        const std::size_t n1 = l1.size() - 1, n2 = l2.size() - 1, n3 = l3.size() - 1;
        // data3 must have as many lines as data2, because their lines are compared pairwise below.
        if (static_cast<int>(n1) != e.lines1 || static_cast<int>(n2) != e.lines23 || n3 != n2)
            return fail("data files hold " + std::to_string(n1) + "/" + std::to_string(n2) + "/" +
                        std::to_string(n3) + " lines, expected " + std::to_string(e.lines1) + "/" +
                        std::to_string(e.lines23) + " for " + inputs_text());
        std::vector<double> a, b;
        double last = -1;
        // Each data1 line needs two numbers, and the first column must rise strictly. last starts
        // at -1, so the first line passes whatever its frequency.
        for (std::size_t i = 0; i < n1; ++i) {
            if (!transcript::data_line(l1[i], 2, a)) return fail("data1 line " + std::to_string(i + 1) + " malformed: '" + std::string(l1[i]) + "'");
            if (!(a[0] > last)) return fail("data1 frequencies do not rise at line " + std::to_string(i + 1));
            last = a[0];
        }
        // data1 may start up to two sweep steps from fmin. For example, a first frequency of 3.5
        // with a step of 0.01 allows 0.02002 plus 3.5e-6.
        if (!transcript::data_line(l1[0], 2, a) || std::fabs(a[0] - e.first1) > e.step_mhz * 2.001 + 1e-6 * e.first1)
            return fail("data1 begins at " + std::string(l1[0]) + " not within two steps of " +
                        std::to_string(e.first1) + " (step " + std::to_string(e.step_mhz) + " MHz)");
        last = -1;
        for (std::size_t i = 0; i < n2; ++i) {
            if (!transcript::data_line(l2[i], 3, a) || !transcript::data_line(l3[i], 3, b))
                return fail("data2/data3 line " + std::to_string(i + 1) + " malformed");
            // The first 17 characters hold the frequency field, so the two files must print the
            // same frequency text on every line.
            if (l2[i].substr(0, 17) != l3[i].substr(0, 17)) return fail("data2 and data3 frequencies differ at line " + std::to_string(i + 1));
            if (!(a[0] > last)) return fail("data2 frequencies do not rise at line " + std::to_string(i + 1));
            last = a[0];
            // Column 2 should be a reflection in [0, 1] and column 3 an SWR of at least 1; a small
            // slack absorbs printed rounding. A value outside is noted, not failed.
            for (const auto* v : {&a, &b}) {
                if (!((*v)[1] >= 0.0 && (*v)[1] <= 1.000001) || !((*v)[2] >= 0.999999))
                    note("reflection " + std::to_string((*v)[1]) + " / SWR " + std::to_string((*v)[2]) + " for " + inputs_text());
            }
        }
        // data2 must start at fmin within a relative error of 1e-5, which is much tighter than
        // data1.
        if (!transcript::data_line(l2[0], 3, a) || std::fabs(a[0] - e.first23) > 1e-5 * e.first23)
            return fail("data2 begins at " + std::string(l2[0]) + " not at " + std::to_string(e.first23));
        stats_.data_lines_checked += static_cast<long>(n1 + n2 + n3);
    }

    void note(const std::string& what) {
        // The notes are capped at 20, so a long soak cannot flood the summary.
        if (stats_.notes.size() < 20) stats_.notes.push_back(what);
    }

    std::string inputs_text() const {
        char text[400];
        // %.9g prints each float with enough digits to read back to the same float, so a note or a
        // failure can be reproduced.
        std::snprintf(text, sizeof text, "metod %d rule %d F %.9g Qn1 %.9g Qn2 %.9g Q01 %.9g Q02 %.9g Rvh %.9g Rvyh %.9g Rsr %.9g Pvh %.9g",
                      m_.metod, m_.rule, m_.F, m_.Qn1, m_.Qn2, m_.Q01, m_.Q02, m_.Rvh, m_.Rvyh, m_.Rsr, m_.Pvh);
        return text;
    }

    // ---- answers ----

    // A number as a user might type it: "%g" forms with a comma or a point, blanks in
    // front, a unit or other words behind; `value` is what it must read as.
    std::string typed_real(double v, float& value) {
        char canonical[64];
        // Between 3 and 7 significant digits. The exponent form gets digits - 1 decimals, which
        // gives the same number of significant digits.
        const int digits = 3 + pick(5);
        if (chance(0.1))
            std::snprintf(canonical, sizeof canonical, "%.*e", digits - 1, v);
        else
            std::snprintf(canonical, sizeof canonical, "%.*g", digits, v);
        value = std::strtof(canonical, nullptr);
        std::string s = canonical;
        if (chance(0.25)) {
            const std::size_t dot = s.find('.');
            if (dot != std::string::npos) s[dot] = ',';
        }
        if (chance(0.1)) {
            const std::size_t e = s.find('e');
            if (e != std::string::npos) s[e] = chance(0.5) ? 'D' : 'd';
        }
        if (s.size() > 10) {  // only 10 characters count: keep it readable
            std::snprintf(canonical, sizeof canonical, "%.4g", v);
            value = std::strtof(canonical, nullptr);
            s = canonical;
        }
        // Blanks are only added to short texts, so the number still fits in the characters that
        // count.
        if (chance(0.15) && s.size() <= 8) s = std::string(1 + pick(2), ' ') + s;
        // Twelve outcomes: six add a suffix (case 4 only when a comma is already present), and the
        // remaining six leave the text as it is.
        switch (pick(12)) {
            case 0: s += " Ом"; break;
            case 1: s += "\tМГц"; break;
            case 2: s += ";"; break;
            case 3: s += "/"; break;
            // Adds a second comma followed by more digits; the reading must stop before it.
            case 4: if (s.find(',') != std::string::npos) s += ",5"; break;
            // LineSource still adds "\n" after this, so the program receives "\r\n".
            case 6: s += "\r"; break;  // a line end typed on Windows
            default: break;
        }
        // The trailing "\r" is removed before calling parse_real. memcmp compares the bits, so
        // even 0 against -0 counts as a mismatch.
        const float read = parse_real(s.back() == '\r' ? std::string_view(s).substr(0, s.size() - 1) : std::string_view(s));
        if (std::memcmp(&read, &value, sizeof value) != 0)
            fail("parse_real('" + s + "') gives " + std::to_string(read) + " instead of " + std::to_string(value));
        return s;
    }

    // A real answer that every real question refuses; `below` tells whether it counts
    // as below the lower bound (a NaN does).
    std::string refused_text(bool& below) {
        static const char* const below_texts[] = {"", "   ", "abc", ".", "-", "-5", "0", "nan", "NaN", "-inf", ";5", "/5", "x1", "-1e39", "--5", ",", "е5"};
        static const char* const above_texts[] = {"inf", "1e39", "9d99"};
        // About three quarters of refusals are texts that fall below the bound; the rest are texts
        // too large for a float.
        if (chance(0.75)) {
            below = true;
            return below_texts[pick(static_cast<int>(std::size(below_texts)))];
        }
        below = false;
        return above_texts[pick(static_cast<int>(std::size(above_texts)))];
    }

    // An answer for a real question whose range is [lo, hi] (lo_open: lo itself is
    // refused). Valid answers are drawn from [a, b] inside it, with a margin from the
    // bounds; `edges` are exact typed values that the range accepts. Refused answers
    // lie clearly outside [lo, hi] or are no number; `below` tells whether the
    // question counts them below its lower bound (a NaN is).
    std::string real_answer(double lo, double hi, bool lo_open, double a, double b,
                            std::vector<const char*> edges, bool log_scale, float& value, bool& valid,
                            bool& below) {
        // About 12% of answers are refused, split evenly between a non-number or out-of-range
        // text, a value below lo and a value above hi.
        if (chance(0.12)) {
            valid = false;
            ++stats_.invalid_answers;
            const int kind = pick(3);
            if (kind == 0) return refused_text(below);
            float dummy = 0.0f;
            if (kind == 1) {
                below = true;
                // The factor of at most 0.97 keeps the value clearly below lo, even after
                // typed_real rounds it.
                return typed_real(lo * uniform(0.0, 0.97), dummy);
            }
            below = false;
            return typed_real(hi * uniform(1.03, 3.0), dummy);
        }
        valid = true;
        below = false;
        // About 8% of valid answers are exact edge texts, typed as given. Commas become points
        // only to compute the expected value, so "14,2" is typed with its comma and expected as
        // 14.2.
        if (!edges.empty() && chance(0.08)) {
            std::string e = edges[static_cast<std::size_t>(pick(static_cast<int>(edges.size())))];
            std::string dotted = e;
            for (char& c : dotted) if (c == ',') c = '.';
            value = std::strtof(dotted.c_str(), nullptr);
            return e;
        }
        // These margins keep a drawn value inside the range. The open bound gets ten times the
        // margin of the closed one.
        a = std::max(a, lo_open ? lo * 1.002 : lo * 1.0002);
        b = std::min(b, hi * 0.9998);
        const double v = log_scale ? log_uniform(a, b) : uniform(a, b);
        return typed_real(v, value);
    }

    // Sets expect_ for the kind of answer drawn. A valid choice leaves expect_ at prompt_is, and
    // the caller then sets next_.
    std::string menu_answer(int last, int& choice) {
        expect_ = Expect::prompt_is;  // a valid choice, unless one of the refusals below
        const int r = pick(100);
        // 4% of answers are empty or blank, 6% are not whole numbers, 5% are numbers out of range,
        // and the rest are valid.
        if (r < 4) {
            expect_ = Expect::silent;
            ++stats_.invalid_answers;
            return chance(0.5) ? "" : "   ";
        }
        if (r < 10) {
            expect_ = Expect::bad_symbol;
            ++stats_.invalid_answers;
            static const char* const bad[] = {"x", "2.5", "1x", ",", ";", "/", ", 1", "; 2", "/3", "1.", "+", "-", "e1", "1e1", "один"};
            return bad[pick(static_cast<int>(std::size(bad)))];
        }
        if (r < 15) {
            expect_ = Expect::same_prompt;
            ++stats_.invalid_answers;
            static const int out[] = {0, -1, 6, 7, 100, -2147483647};
            const int n = out[pick(static_cast<int>(std::size(out)))];
            // Every listed number lies outside 1..last for the lasts used here. "0" is the
            // fallback for any that fell inside.
            if (n > last || n <= 0) return std::to_string(n);
            return "0";
        }
        // A caller's preset choice is kept; otherwise one is drawn from 1..last.
        choice = choice < 1 ? 1 + pick(last) : choice;
        // Each of these forms must be read as the bare choice, because expect_ stays prompt_is for
        // all of them.
        switch (pick(6)) {
            case 0: return "+" + std::to_string(choice);
            case 1: return "  " + std::to_string(choice);
            case 2: return std::to_string(choice) + " 3";
            case 3: return std::to_string(choice) + ",x";
            case 4: return "0" + std::to_string(choice);
            default: return std::to_string(choice);
        }
    }

    // Sets expect_ for a real question from the outcome of real_answer.
    void after_real(bool valid, bool below, bool message_below, bool completes) {
        // Only questions that give a "not below" message send refused low values to below_message.
        // All other refusals expect the bare prompt again.
        if (!valid) expect_ = message_below && below ? Expect::below_message : Expect::same_prompt;
        else expect_ = completes ? Expect::calculation : Expect::next_prompt;
    }

    std::string answer() {
        float v = 0.0f;
        bool valid = false;
        bool below = false;
        std::string s;
        const bool m1 = m_.metod == 1;
        // Each case draws an answer for the prompt on screen, records the expected value in the
        // model when the answer is valid, and states what the next read must show.
        switch (prompt_) {
            case Prompt::method: {
                int choice = 1 + pick(2);
                s = menu_answer(2, choice);
                // A refused choice keeps the expect_ set by menu_answer and leaves the model
                // untouched.
                if (expect_ == Expect::same_prompt || expect_ == Expect::bad_symbol || expect_ == Expect::silent) break;
                ++stats_.method_choices[choice];
                m_.metod = choice;
                expect_ = Expect::prompt_is;
                // Method 1 asks for a rule first; method 2 goes straight to F.
                next_ = choice == 1 ? Prompt::rule : Prompt::F;
                break;
            }
            case Prompt::rule: {
                int choice = 1 + pick(3);
                s = menu_answer(3, choice);
                if (expect_ == Expect::same_prompt || expect_ == Expect::bad_symbol || expect_ == Expect::silent) break;
                ++stats_.rule_choices[choice];
                m_.rule = choice;
                expect_ = Expect::prompt_is;
                next_ = Prompt::F;
                break;
            }
            case Prompt::F:
            case Prompt::new_F: {
                // 30% of answers fall in 30–150, drawn evenly. The rest fall in 0.1–30 on a log
                // scale, so low frequencies are well covered.
                const bool high = chance(0.3);
                s = real_answer(0.1, 150.0, false, high ? 30.0 : 0.1, high ? 150.0 : 30.0,
                                {"0.1", "150", "20", "40", "70", "7.1", "14,2", "3.5"}, !high, v, valid, below);
                if (valid) m_.F = v;
                // A new F after menu choice 1 is the whole input, so it goes straight to a
                // calculation.
                after_real(valid, below, false, prompt_ == Prompt::new_F);
                break;
            }
            case Prompt::Qn1:
            case Prompt::Qn2:
            case Prompt::Qn: {
                // The lower bound depends on the method. The three bands give about 30% of values
                // up to 5, 50% from 5 to 20, and 20% from 20 to 50.
                const double lo = m1 ? 1.11 : 4.99;
                const int band = pick(10);
                const double a = band < 3 ? lo : band < 8 ? std::max(lo, 5.0) : 20.0;
                const double b = band < 3 ? 5.0 : band < 8 ? 20.0 : 50.0;
                s = real_answer(lo, 50.0, false, a, b,
                                m1 ? std::vector<const char*>{"1.11", "50", "3.51", "3.52", "2.51"}
                                   : std::vector<const char*>{"4.99", "50", "10"},
                                false, v, valid, below);
                if (valid) {
                    if (prompt_ == Prompt::Qn1) m_.Qn1 = v;
                    else if (prompt_ == Prompt::Qn2) m_.Qn2 = v;
                    else m_.Qn1 = m_.Qn2 = v;
                }
                // Only the shared Qn question of method 2 answers a low value with the "not below"
                // message.
                after_real(valid, below, prompt_ == Prompt::Qn, false);
                break;
            }
            case Prompt::Q01:
            case Prompt::Q02: {
                const float qn = prompt_ == Prompt::Q01 ? m_.Qn1 : m_.Qn2;
                const float limit = 1.1f * qn;
                // Q0 must lie above 1.1 times its Qn and must be at least 15. For example, Qn 20
                // gives a limit of 22, so lo is 22.044.
                const double lo = std::max(15.0, static_cast<double>(limit) * 1.002);
                s = real_answer(lo, 1001.0, true, lo, 1001.0, {}, true, v, valid, below);
                // The exact value 15 is only typed when it lies above the limit, so it should be
                // accepted.
                if (valid && chance(0.05) && 15.0f > limit) s = "15", v = 15.0f;
                if (valid && chance(0.05)) s = "1001", v = 1001.0f;
                if (valid) (prompt_ == Prompt::Q01 ? m_.Q01 : m_.Q02) = v;
                after_real(valid, below, false, false);
                break;
            }
            case Prompt::Rvh:
            case Prompt::Rvyh: {
                const bool typical = chance(0.7);
                s = real_answer(0.1, 100000.0, false, typical ? 5.0 : 0.1, typical ? 2000.0 : 100000.0,
                                {"0.1", "100000", "50", "75"}, true, v, valid, below);
                if (valid) (prompt_ == Prompt::Rvh ? m_.Rvh : m_.Rvyh) = v;
                const bool last = prompt_ == Prompt::Rvyh;
                if (valid && last) {
                    // The model fills Rsr as the program is expected to: as the geometric mean for
                    // method 2 or rule 1, and as Rvyh for rule 2. For example, 50 and 200 give
                    // 100. For other rules, Rsr keeps its value until an Rsr answer sets it.
                    if (!m1 || m_.rule == 1) m_.Rsr = std::sqrt(m_.Rvh * m_.Rvyh);
                    else if (m_.rule == 2) m_.Rsr = m_.Rvyh;
                }
                after_real(valid, below, false, false);
                break;
            }
            case Prompt::Rsr: {
                // The range runs from half the smaller resistance to twice the larger. For
                // example, 50 and 200 give 25 to 400, narrowed by 0.1% at each end.
                const double lo = std::min(m_.Rvh, m_.Rvyh) / 2.0f;
                const double hi = 2.0f * std::max(m_.Rvh, m_.Rvyh);
                s = real_answer(lo * 1.001, hi * 0.999, false, lo, hi, {}, true, v, valid, below);
                if (valid) m_.Rsr = v;
                after_real(valid, below, false, false);
                break;
            }
            case Prompt::Pvh: {
                s = real_answer(0.0101, 100000.0, true, 0.0101, 100000.0, {"0.011", "100000", "100"}, true, v, valid,
                                below);
                // The text "0.01" lies just under the open bound of 0.0101, so it stays a refused
                // answer.
                if (!valid && below && chance(0.3)) s = "0.01";
                if (valid) m_.Pvh = v;
                after_real(valid, below, false, true);
                break;
            }
            case Prompt::menu: {
                int choice = 0;
                // Once the budget of answers is used up, the next menu always gets the exit, typed
                // plainly.
                if (answers_ >= budget_) {
                    exit_sent_ = true;
                    ++stats_.menu_choices[5];
                    expect_ = Expect::prompt_is;
                    return "5";
                }
                const int r = pick(100);
                // Choices 1, 2 and 3 get 28% each, and choice 4 gets 16%.
                choice = r < 28 ? 1 : r < 56 ? 2 : r < 84 ? 3 : 4;
                // A pending save counts only when the last design was realisable. For example,
                // with a limit of 2 and 2 saves made, choice 3 becomes 1 or 2.
                if (choice == 3 && save_limit_ >= 0 && saves_ + (last_realisable_ ? 1 : 0) > save_limit_)
                    choice = 1 + pick(2);
                s = menu_answer(4, choice);
                if (expect_ == Expect::same_prompt || expect_ == Expect::bad_symbol || expect_ == Expect::silent) break;
                ++stats_.menu_choices[choice];
                expect_ = Expect::prompt_is;
                if (choice == 1) {
                    // After a realisable design, choice 1 asks only for a new F; otherwise the
                    // dialogue starts again at the method menu.
                    next_ = last_realisable_ ? Prompt::new_F : Prompt::method;
                } else if (choice == 2) {
                    next_ = m1 ? Prompt::new_Qn1 : Prompt::new_Qn;
                    // Choice 2 reuses the F of the last calculation, so the model drops any F
                    // typed after it.
                    m_.F = m_.Fsave;
                } else if (choice == 3) {
                    // Saving is only possible after a realisable design; otherwise choice 3 leads
                    // back to the method menu.
                    if (last_realisable_) expect_ = Expect::save;
                    else next_ = Prompt::method;
                } else {
                    next_ = Prompt::method;
                }
                break;
            }
            case Prompt::new_Qn1:
            case Prompt::new_Qn2:
            case Prompt::new_Qn: {
                const double lo = m1 ? 1.11 : 4.99;
                const float q0 = prompt_ == Prompt::new_Qn1 ? m_.Q01
                                 : prompt_ == Prompt::new_Qn2 ? m_.Q02
                                                              : std::min(m_.Q01, m_.Q02);
                // The new Qn must stay below 0.95 of its Q0, using the smaller Q0 when one Qn
                // serves both. For example, Q01 40 gives an upper bound of 37.962.
                const double hi = std::min(50.0, 0.95 * q0 * 0.999);
                s = real_answer(lo, hi, false, lo, hi, {}, false, v, valid, below);
                if (valid) {
                    if (prompt_ == Prompt::new_Qn1) m_.Qn1 = v;
                    else if (prompt_ == Prompt::new_Qn2) m_.Qn2 = v;
                    else m_.Qn1 = m_.Qn2 = v;
                }
                // new_Qn1 is followed by new_Qn2; each of the other new-Q questions completes the
                // input.
                after_real(valid, below, prompt_ == Prompt::new_Qn, prompt_ != Prompt::new_Qn1);
                break;
            }
            case Prompt::none:
                fail("no prompt to answer");
                break;
        }
        return s;
    }

    // The inputs the program should hold now. Fsave is the F of the last calculation.
    struct Model {
        int metod = 0, rule = 0;
        float F = 0, Fsave = 0, Qn1 = 0, Qn2 = 0, Q01 = 0, Q02 = 0, Rvh = 0, Rvyh = 0, Rsr = 0, Pvh = 0;
    };

    std::mt19937_64& rng_;
    QuietPlatform& platform_;
    StringSink& out_;
    // The number of answers after which the next menu gets the exit.
    long budget_;
    Stats& stats_;
    std::string date_;

    Model m_;
    // The prompt on screen at the last read, and so the one being answered.
    Prompt prompt_ = Prompt::none;
    // The prompt that a valid menu choice must lead to, checked under prompt_is.
    Prompt next_ = Prompt::none;
    Expect expect_ = Expect::start;
    bool exit_sent_ = false;
    // Chooses what menu choices 1 and 3 lead to, and whether a save is possible.
    bool last_realisable_ = false;
    long answers_ = 0;
    long plots_seen_ = 0;
    long saves_ = 0;
    // Counted for this session only, so that finish can match it with the plots made.
    long realisable_ = 0;
    std::vector<std::string> typed_;
    bool recording_ = false;
    // A negative value means no limit on saves.
    long save_limit_ = -1;
    std::string transcript_;
    // The lines of the last realisable results screen; both a re-shown screen and a saved report
    // must equal them.
    std::vector<std::string> last_screen_;
    // The baseline for the checks that nothing changed, refreshed after each realisable design.
    std::string files_[3];
    bool exist_[3] = {false, false, false};
    std::string old_report_;
    // The length of rezultat.txt already checked; each save must append after this point.
    std::size_t report_size_ = 0;
};

}  // namespace soak
