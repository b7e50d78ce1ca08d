/*
 * Builds a node tree from a character source in one forward pass. ReadContent keeps the stack of
 * open elements and takes tokens: a bare "<" goes to ReadElement, which consumes the tag up to its
 * ">" and returns how the stack must change, while other tokens become text of the innermost
 * element. The source's position is the shared state, so each call goes on where the last one
 * stopped. Closing tags are not matched by name: each closes the innermost element.
 */
#include "core/settings/XmlReader.h"

#include "core/settings/XmlEscape.h"
#include "core/settings/XmlNode.h"

#include <vector>

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDelimiter(int c) { return c == '<' || c == '>' || c == '='; }

bool IsSpecialTag(const std::string& name)
{
    return name == "?xml" || name == "!DOCTYPE" || name.compare(0, 3, "!--") == 0;
}

}  // namespace

// Every byte is one character here: grouping UTF-8 sequences would only
// matter for broken sequences, and would let a stray lead byte swallow a
// delimiter.
TXmlReader::Token TXmlReader::NextToken()
{
    Token token;
    int c = mSource.Get();
    while (IsSpace(c))
        c = mSource.Get();
    if (c < 0)
        return token;
    if (IsDelimiter(c)) {
        token.text = char(c);
        return token;
    }
    // Spaces and delimiters inside quotes belong to the value; without a closing quote it runs to
    // the end of input.
    if (c == '"') {
        token.quoted = true;
        for (c = mSource.Get(); c >= 0 && c != '"'; c = mSource.Get())
            token.text += char(c);
    } else {
        for (; c >= 0 && !IsSpace(c) && !IsDelimiter(c); c = mSource.Get())
            token.text += char(c);
        // The character that ended the word is put back, since a delimiter is the next token.
        if (c >= 0)
            mSource.Unget();
        // "name/>" reads as "name", "/", ">".
        if (c == '>' && token.text.size() >= 2 && token.text.back() == '/') {
            // A lone "/" is kept whole by the size check, because an emptied token would read as
            // the end of input.
            token.text.pop_back();
            mSource.Unget();
        }
    }
    token.text.resize(UnescapeXmlBytes(token.text.data(), int(token.text.size()), &token.fromEntity));
    return token;
}

TXmlReader::TagKind TXmlReader::ReadElement(TXmlNode& parent, TXmlNode*& child)
{
    child = nullptr;
    Token name = NextToken();
    if (name.AtEnd())
        return TagKind::End;
    // "<>" opens nothing: what follows belongs to the parent (the older
    // preference files were written this way from an unnamed node).
    if (name.Is('>'))
        return TagKind::Ignored;
    const bool closing = !name.text.empty() && name.text[0] == '/';
    const bool special = !closing && IsSpecialTag(name.text);
    if (!closing)
        child = parent.AddChild(name.text.c_str());

    // The last word not used up as an attribute name: in a tag reading a x="1"/ the "x" goes with
    // its value and the "/" is left over, which marks the tag as self-closing.
    std::string pending;
    bool expectValue = false;
    for (;;) {
        Token token = NextToken();
        if (token.AtEnd())
            return TagKind::End;
        if (token.Is('>'))
            break;
        if (expectValue) {
            if (child)
                child->AddAttribute(pending.c_str(), token.text.c_str(), token.quoted);
            pending.clear();
            expectValue = false;
        } else if (token.Is('=')) {
            expectValue = true;
        } else {
            pending = token.text;
        }
    }
    const TString closedName(name.text.c_str());
    if (closing) {
        // Here the parent is the element being closed, and the name still has its leading "/".
        parent.TagClosed(closedName);
        return TagKind::Closing;
    }
    if (special || (!pending.empty() && (pending[0] == '/' || pending[0] == '?'))) {
        parent.TagClosed(closedName);
        return TagKind::SelfClosing;
    }
    return TagKind::Open;
}

void TXmlReader::ReadContent(TXmlNode& root)
{
    // The open elements, innermost last; an explicit stack keeps deep
    // nesting off the call stack.
    std::vector<TXmlNode*> open{&root};
    for (;;) {
        Token token = NextToken();
        if (token.AtEnd())
            return;
        TXmlNode& node = *open.back();
        if (!token.Is('<')) {
            node.AppendText(token.text.data(), int(token.text.size()));
            continue;
        }
        TXmlNode* child = nullptr;
        switch (ReadElement(node, child)) {
        case TagKind::End:
            return;
        case TagKind::Ignored:
        case TagKind::SelfClosing:
            break;
        case TagKind::Closing:
            open.pop_back();
            if (open.empty())
                return;
            break;
        case TagKind::Open:
            // The root is in the stack too, so 1000 elements can be open; the next one is already
            // in the tree, but its content is not read.
            if (int(open.size()) > kMaxDepth)
                return;
            open.push_back(child);
            break;
        }
    }
}
