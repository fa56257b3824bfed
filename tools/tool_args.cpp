/*
 * Splits a command line once, in the constructor, into a command word, repeatable --name value
 * options and plain words, which the accessors then read. Typed getters fetch their text through
 * Text and must parse the whole value. Every error goes to Fail, which prints the reason and the
 * usage to stderr and exits with status 2.
 */
#include "tools/tool_args.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

ToolArgs::ToolArgs(int argc, char** argv, std::string usage) : usage_(std::move(usage))
{
    int index = 1;
    if (index < argc && argv[index][0] != '-')
        command_ = argv[index++];
    while (index < argc) {
        std::string word = argv[index++];
        // An option always takes the next word as its value, even one starting with "--", so "--a
        // --b" stores a = "--b".
        if (word.rfind("--", 0) == 0 && index < argc) {
            options_.emplace(word.substr(2), argv[index++]);
        } else if (word.rfind("--", 0) == 0) {
            Fail("option " + word + " has no value");
        } else {
            plain_.push_back(word);
        }
    }
}

std::string ToolArgs::Text(const std::string& name) const
{
    if (!Has(name))
        Fail("missing --" + name);
    return TextOr(name, "");
}

std::string ToolArgs::TextOr(const std::string& name, const std::string& fallback) const
{
    auto range = options_.equal_range(name);
    if (range.first == range.second)
        return fallback;
    // A multimap keeps equal keys in insertion order, so the range's last element is the value
    // given last.
    return std::prev(range.second)->second;
}

std::vector<std::string> ToolArgs::All(const std::string& name) const
{
    std::vector<std::string> values;
    auto range = options_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        values.push_back(it->second);
    return values;
}

int ToolArgs::Int(const std::string& name) const
{
    std::vector<int> numbers;
    // "7" gives 7, while "7,8" parses to two numbers and fails the size check.
    if (!ParseIntList(Text(name), numbers) || numbers.size() != 1)
        Fail("--" + name + " needs a whole number");
    return numbers[0];
}

int ToolArgs::IntOr(const std::string& name, int fallback) const
{
    return Has(name) ? Int(name) : fallback;
}

double ToolArgs::Number(const std::string& name) const
{
    const std::string text = Text(name);
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "1.5x".
    if (error != std::errc() || end != text.data() + text.size())
        Fail("--" + name + " needs a number");
    return value;
}

double ToolArgs::NumberOr(const std::string& name, double fallback) const
{
    return Has(name) ? Number(name) : fallback;
}

void ToolArgs::Fail(const std::string& why) const
{
    std::fprintf(stderr, "%s\n%s", why.c_str(), usage_.c_str());
    std::exit(2);
}

bool ParseIntList(const std::string& text, std::vector<int>& numbers)
{
    numbers.clear();
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        int value = 0;
        auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc())
            return false;
        numbers.push_back(value);
        at = next;
        // Each number must be followed by a comma or the end, so "4,5" yields 4 then 5, while "4
        // 5" fails at the space.
        if (at < end && *at++ != ',')
            return false;
    }
    return !numbers.empty();
}
