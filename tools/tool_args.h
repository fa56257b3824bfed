#pragma once

#include <map>
#include <string>
#include <vector>

// The command line of an asset generator: a command word, then "--name value" options
// (an option may repeat) and plain arguments. Every tool prints its usage and exits 2 on
// a missing or malformed option, so a broken generator call fails the build target.
class ToolArgs {
public:
    ToolArgs(int argc, char** argv, std::string usage);

    const std::string& Command() const { return command_; }
    const std::vector<std::string>& Plain() const { return plain_; }
    bool Has(const std::string& name) const { return options_.count(name) != 0; }

    // The last value given for the option; Fail when it is absent.
    std::string Text(const std::string& name) const;
    std::string TextOr(const std::string& name, const std::string& fallback) const;
    std::vector<std::string> All(const std::string& name) const;
    int Int(const std::string& name) const;
    int IntOr(const std::string& name, int fallback) const;
    double Number(const std::string& name) const;
    double NumberOr(const std::string& name, double fallback) const;

    [[noreturn]] void Fail(const std::string& why) const;

private:
    std::string command_;
    std::vector<std::string> plain_;
    std::multimap<std::string, std::string> options_;
    std::string usage_;
};

// Parses "a,b,c" into integers; false when a part is not a whole number.
bool ParseIntList(const std::string& text, std::vector<int>& numbers);
