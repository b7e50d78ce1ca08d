#pragma once
#include "core/settings/XmlCharSource.h"

#include <string>

class TXmlNode;

// The forgiving tokenising reader behind TXmlNode::Load and TXmlNode::Parse:
// elements, attributes and whitespace-normalised text; no validation.
class TXmlReader {
public:
    // Nesting deeper than this ends the reading, so hostile input can neither
    // exhaust the stack nor build a tree too deep to destroy or write.
    static constexpr int kMaxDepth = 1000;

    explicit TXmlReader(TGetCharString& source) : mSource(source) {}

    // Reads the document's content into `root` until the end of input or a
    // closing tag at the top level.
    void ReadContent(TXmlNode& root);

private:
    struct Token {
        std::string text;
        bool quoted = false;
        bool fromEntity = false;
        bool AtEnd() const { return text.empty() && !quoted; }
        // A delimiter token as written, not produced by quotes or an entity.
        bool Is(char c) const { return !quoted && !fromEntity && text.size() == 1 && text[0] == c; }
    };

    enum class TagKind { End, Ignored, Closing, SelfClosing, Open };

    Token NextToken();
    TagKind ReadElement(TXmlNode& parent, TXmlNode*& child);

    TGetCharString& mSource;
};
