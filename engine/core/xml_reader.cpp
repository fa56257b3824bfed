/*
 * Builds an XmlElement tree from bytes fed in any number of pieces. Feed walks the bytes through
 * the outside, tag and comment modes and hands each tag's text, at its '>', to EndTag. EndTag
 * parses it with ParseTag, charges it in Spend and adds it under the innermost open element. All
 * scan state stays in the reader between calls, so a tag split across two Feed calls reads as one.
 */
#include "engine/core/xml_reader.h"

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "engine/core/xml_element.h"

#include <memory>
#include <new>
#include <utility>

namespace {

std::unique_ptr<XmlElement> NewElement()
{
    // Failure is reported as fatal and null is still returned, so EndTag can stop the feed.
    std::unique_ptr<XmlElement> element(new (std::nothrow) XmlElement());
    if (element == nullptr)
        FatalError("メモリが不足しています。");
    return element;
}

bool IsQuote(char c)
{
    return c == '\'' || c == '"';
}

bool IsNameSeparator(char c)
{
    return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '/';
}

bool IsAttributeSeparator(char c)
{
    return IsNameSeparator(c) || c == '=';
}

}  // namespace

XmlReader::XmlReader(XmlElement& document, std::string source) : source_(std::move(source))
{
    open_.push_back(&document);
}

bool XmlReader::Feed(std::string_view bytes)
{
    for (char c : bytes) {
        // After the budget is spent every later byte is ignored, yet the feed still succeeds.
        if (dropped_)
            return true;
        switch (mode_) {
        case Mode::kComment:
            if (c == '>' && previous_ == '-')
                mode_ = Mode::kOutside;
            break;
        case Mode::kOutside:
            if (c == '<') {
                tag_.clear();
                tag_cut_ = false;
                first_after_open_ = true;
                mode_ = Mode::kTag;
            }
            break;
        case Mode::kTag:
            // quote_ is always 0 when a tag ends, so each tag starts outside quotes.
            if (c == '>' && quote_ == 0) {
                mode_ = Mode::kOutside;
                if (!EndTag())
                    return false;
            } else {
                AppendToTag(c);
                if (quote_ == 0 && IsQuote(c))
                    quote_ = c;
                else if (quote_ == c)
                    quote_ = 0;
                // Only the byte right after '<' can start a comment, so "<a!>" stays a tag.
                if (first_after_open_ && c == '!') {
                    mode_ = Mode::kComment;
                    tag_.clear();
                }
            }
            first_after_open_ = false;
            break;
        }
        previous_ = c;
    }
    return true;
}

bool XmlReader::EndsCutShort() const
{
    // After a drop the mode and open elements stay where the cut fell, so they are not read.
    return !dropped_ && (mode_ != Mode::kOutside || open_.size() > 1);
}

void XmlReader::AppendToTag(char c)
{
    // Bytes past the cap are not kept, but Feed still scans them, so quotes and the closing '>'
    // are still found.
    if (tag_.size() < kMaxTagBytes) {
        tag_ += c;
        return;
    }
    tag_cut_ = true;
}

bool XmlReader::EndTag()
{
    if (!tag_.empty() && tag_[0] == '/') {
        if (open_.size() > 1)
            open_.pop_back();
        return true;
    }
    std::unique_ptr<XmlElement> element = NewElement();
    if (element == nullptr)
        return false;
    if (!tag_cut_) {
        ParseTag(tag_, *element);
    } else if (!tag_cut_logged_) {
        Log::Write("▽ \"%s\": a tag longer than %zu bytes is read as an element without a name or attributes",
                   source_.c_str(), kMaxTagBytes);
        tag_cut_logged_ = true;
    }
    if (!Spend(*element))
        return true;
    // previous_ still holds the byte before '>', so "<a/>" closes itself.
    const bool closes_itself = previous_ == '/' || (!tag_.empty() && tag_[0] == '?');
    XmlElement* added = open_.back()->AddChild(std::move(element));
    if (!closes_itself)
        open_.push_back(added);
    return true;
}

bool XmlReader::Spend(const XmlElement& element)
{
    // A 130-byte tag with 2 attributes costs 1 + 2 + 2 = 5. Comparing with kMaxCost - cost_ cannot
    // overflow, as cost_ never passes kMaxCost.
    const std::size_t cost = 1 + element.Attributes().size() + tag_.size() / 64;
    if (cost <= kMaxCost - cost_) {
        cost_ += cost;
        return true;
    }
    Log::Write("▽ \"%s\" holds more than a file may (cost %zu); the rest of it is dropped", source_.c_str(),
               kMaxCost);
    dropped_ = true;
    return false;
}

void XmlReader::ParseTag(std::string_view tag, XmlElement& element)
{
    enum class Phase { kName, kAttributeName, kValue, kQuotedValue };
    Phase phase = Phase::kName;
    std::string token;
    std::string attribute_name;
    char quote = 0;
    // The copy's zero at index size() ends the last name or unquoted value, as white space would.
    std::string text(tag);  // with its terminating zero, which ends the last token
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = text.c_str()[i];
        switch (phase) {
        case Phase::kName:
            if (!IsNameSeparator(c)) {
                token += c;
            } else if (!token.empty()) {
                element.SetName(std::move(token));
                token.clear();
                phase = Phase::kAttributeName;
            }
            break;
        case Phase::kAttributeName:
            if (!IsAttributeSeparator(c)) {
                token += c;
            } else if (!token.empty()) {
                attribute_name = std::move(token);
                token.clear();
                phase = Phase::kValue;
            }
            break;
        // Separators are skipped while the value is empty, so "b = 1" reads as b=1. "x y=1" gives
        // x="y" and leaves "1" with no value, so "1" is dropped.
        case Phase::kValue:
            if (IsQuote(c)) {
                quote = c;
                phase = Phase::kQuotedValue;
            } else if (!IsAttributeSeparator(c)) {
                token += c;
            } else if (!token.empty()) {
                element.AddAttribute(std::move(attribute_name), std::move(token));
                token.clear();
                phase = Phase::kAttributeName;
            }
            break;
        case Phase::kQuotedValue:
            if (c == quote) {
                element.AddAttribute(std::move(attribute_name), std::move(token));
                token.clear();
                phase = Phase::kAttributeName;
            } else if (c != '\0' || i < text.size()) {
                token += c;
            }
            break;
        }
    }
}
