#pragma once
#include "core/base/String.h"

#include <cstddef>
#include <memory>
#include <vector>

struct TXmlAttribute {
    TString name;
    TString value;
    bool quoted = false;  // the value was written in double quotes
};

// An XML element: name, whitespace-normalised text, attributes and children
// in document order. A loaded document's top-level elements (and its
// declaration and comments) are the children of the node it was read into.
class TXmlNode {
public:
    TXmlNode() = default;
    explicit TXmlNode(const TString& name) : mName(name) {}
    virtual ~TXmlNode() = default;
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    // Appends a new child with that name and returns it.
    virtual TXmlNode* AddChild(const TString& name);
    // Called by the reader at the end of every self-closing, special or
    // closing tag read inside this node.
    virtual void TagClosed(const TString& name);
    // Appends the bytes to the text, after one space when there is text
    // already; gives the new text length.
    virtual int AppendText(const char* bytes, int count);
    // Appends an attribute record; duplicates are kept.
    virtual void AddAttribute(const TString& name, const TString& value, bool quoted);

    // Reads a file's document, plain or "ZXML", into this node's children.
    // A file that cannot be opened, or a damaged container, leaves the node
    // as it was.
    void Load(const char* fileName);
    // Reads a document from a NUL-terminated text. A text beginning with
    // "ZXML" is taken as the container, whose header and stream nearly always
    // hold NUL bytes: containers need the length form below.
    void Parse(const char* text);
    // The same over exactly `length` bytes (a container holds NUL bytes).
    void Parse(const char* data, size_t length);

    TXmlNode* FindChild(const char* name) const;
    bool HasChildren() const { return !mChildren.empty(); }

    void ResetChildIterator() { mChildIterator = 0; }
    bool GetNextChild(TString& name, TXmlNode*& child);
    void ResetAttributeIterator() { mAttributeIterator = 0; }
    bool GetNextAttribute(TString& name, TString& value);

    // Value of the first attribute of that name; "" when there is none (the
    // flag is then left alone).
    TString GetAttribute(const char* name, bool* quoted = nullptr) const;
    // Value of the first attribute of that name, or the default.
    TString GetAttribute(const char* name, const char* defaultValue) const;

    TString GetName() const { return mName; }
    TString GetText() const { return mText; }

    // The node and its subtree in the fixed indented layout: every element
    // with an explicit closing tag, attributes one per line.
    TString ToString();

private:
    void Write(TString& out, int& length, int indent) const;
    const TXmlAttribute* FindAttribute(const char* name) const;

    TString mText;
    int mTextLength = 0;
    int mSizeHint = 4096;
    TString mName;
    std::vector<std::unique_ptr<TXmlNode>> mChildren;
    size_t mChildIterator = 0;
    std::vector<TXmlAttribute> mAttributes;
    size_t mAttributeIterator = 0;
};
