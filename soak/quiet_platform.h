#pragma once
// A platform for driving the whole dialogue in-process: commands are counted and
// not run, the pause returns at once, the date is fixed, and the files are those
// of the working directory (or of a given folder), through the same functions the
// product uses. Used by the soak harness, the fuzz targets and the benchmark of
// the whole calculation only.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/platform.h"

// Thrown by run_command when a session has used up its budget of calculations;
// the harness catches it and ends the session there.
struct SessionBudgetExhausted {};

class QuietPlatform final : public Platform {
public:
    // Plotting commands allowed before the session is ended; negative: no limit.
    // `date`: what today() gives, CCYYMMDD. `folder`: where the files are; empty for
    // the working directory, the product's own place for them.
    explicit QuietPlatform(long plot_budget = -1, std::string date = "20240229", std::string folder = "")
        : plot_budget_(plot_budget), date_(std::move(date)), folder_(std::move(folder)) {}

    void run_command(const std::string& command) override {
        if (command == "gnuplot -p plot.plt") {
            ++plots;
            if (plot_budget_ >= 0 && plots > plot_budget_) throw SessionBudgetExhausted{};
        } else if (command == "clear" || command == "cls") {
            ++clears;
        } else {
            ++other_commands;
        }
    }

    void pause_one_second() override { ++pauses; }

    std::optional<std::string> today() override { return date_; }

    std::unique_ptr<OutputFile> open_data_file(const std::string& name) override {
        ++data_file_openings;
        return open_data_file_in_working_directory(path(name));
    }

    std::unique_ptr<OutputFile> open_report_file(const std::string& name) override {
        ++report_openings;
        return open_report_file_in_working_directory(path(name));
    }

    long plots = 0;
    long clears = 0;
    long other_commands = 0;
    long pauses = 0;
    long data_file_openings = 0;
    long report_openings = 0;

private:
    std::string path(const std::string& name) const { return folder_.empty() ? name : folder_ + "/" + name; }

    long plot_budget_;
    std::string date_;
    std::string folder_;
};
