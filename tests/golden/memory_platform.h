#pragma once
// A platform that keeps its files in memory, for running the program's own code
// in-process: the commands it is asked to run are listed, not run; the pause takes
// no time; the date is fixed.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform.h"

namespace golden {

class MemoryFile final : public OutputFile {
public:
    explicit MemoryFile(std::string& bytes) : bytes_(bytes) {}
    void write(std::string_view bytes) override { bytes_ += bytes; }
    void close() override {}

private:
    std::string& bytes_;
};

// A data file opened again holds only what this calculation writes into it, as the
// real file does; the report is appended to.
class MemoryPlatform : public Platform {
public:
    std::vector<std::string> commands;
    std::map<std::string, std::string> data_files;
    std::string report;

    void run_command(const std::string& command) override { commands.push_back(command); }
    void pause_one_second() override {}
    std::optional<std::string> today() override { return std::string("20261215"); }
    std::unique_ptr<OutputFile> open_data_file(const std::string& name) override {
        std::string& bytes = data_files[name];
        bytes.clear();
        return std::make_unique<MemoryFile>(bytes);
    }
    std::unique_ptr<OutputFile> open_report_file(const std::string&) override {
        return std::make_unique<MemoryFile>(report);
    }
};

}  // namespace golden
