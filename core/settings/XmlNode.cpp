/*
 * Holds an element tree that is filled from a file or from memory, searched by name and written
 * back as text. Load and Parse meet in ReadDocument, which unpacks a container if there is one and
 * has TXmlReader read into the node. A node owns its children, so the pointers handed out last no
 * longer than the parent keeps the child. The GetNext methods keep their position in the node, so
 * two loops over the same node's children disturb each other.
 */
#include "core/settings/XmlNode.h"

#include "core/files/File.h"
#include "core/base/Log.h"
#include "core/settings/XmlContainer.h"
#include "core/settings/XmlEscape.h"
#include "core/settings/XmlReader.h"

#include <cstring>
#include <string>

namespace {

void ReadDocument(TXmlNode& root, const char* data, size_t length)
{
    std::string unpacked;
    if (IsZxmlContainer(data, length)) {
        // A damaged container leaves the root untouched; the caller gets no other sign than the
        // log line.
        if (!UnpackZxml(data, length, unpacked))
            return;
        data = unpacked.data();
        length = unpacked.size();
    }
    // The source takes an int, which a file's or an unpacked container's length fits, being at
    // most 64 MiB.
    TGetCharString source(data, int(length));
    TXmlReader(source).ReadContent(root);
}

}  // namespace

TXmlNode* TXmlNode::AddChild(const TString& name)
{
    // Held by pointer, so the address returned stays good when the vector grows with later
    // children.
    mChildren.push_back(std::make_unique<TXmlNode>(name));
    return mChildren.back().get();
}

void TXmlNode::TagClosed(const TString&) {}

int TXmlNode::AppendText(const char* bytes, int count)
{
    if (count < 0)
        return mTextLength;
    // Pieces of text that arrive separately are joined by a blank: "a" and then "b" read "a b".
    // The first piece gets none in front.
    if (mTextLength > 0)
        mTextLength = mText.WriteAt(mTextLength, " ", 1, false);
    mTextLength = mText.WriteAt(mTextLength, bytes, count, true);
    return mTextLength;
}

void TXmlNode::AddAttribute(const TString& name, const TString& value, bool quoted)
{
    // Repeated names are all kept: GetNextAttribute gives each of them, FindAttribute the first.
    mAttributes.push_back({name, value, quoted});
}

// A file that cannot be opened is passed over silently, one that is too large with a log line.
// Either way the node stays as it was, so a caller has to look for the content it expects.
void TXmlNode::Load(const char* fileName)
{
    TFile file;
    if (!file.Open(fileName, 0))
        return;
    const uint32_t length = file.Length();
    if (length > kMaxZxmlUnpackedSize) {
        TraceLog("XML file %s is too large (%u bytes)", fileName, length);
        return;
    }
    std::string bytes(length, '\0');
    bytes.resize(file.Read(bytes.data(), length));
    ReadDocument(*this, bytes.data(), bytes.size());
}

void TXmlNode::Parse(const char* text)
{
    if (text)
        Parse(text, std::strlen(text));
}

void TXmlNode::Parse(const char* data, size_t length)
{
    if (data)
        ReadDocument(*this, data, length);
}

TXmlNode* TXmlNode::FindChild(const char* name) const
{
    for (const auto& child : mChildren) {
        // An exact, case-sensitive match; among children of the same name the first in order is
        // returned.
        if (std::strcmp(child->mName.CStr(), name) == 0)
            return child.get();
    }
    return nullptr;
}

bool TXmlNode::GetNextChild(TString& name, TXmlNode*& child)
{
    // At the end, name and child keep their former values, so use them only after a true result.
    if (mChildIterator >= mChildren.size())
        return false;
    child = mChildren[mChildIterator++].get();
    name = child->mName;
    return true;
}

bool TXmlNode::GetNextAttribute(TString& name, TString& value)
{
    if (mAttributeIterator >= mAttributes.size())
        return false;
    const TXmlAttribute& attribute = mAttributes[mAttributeIterator++];
    name = attribute.name;
    value = attribute.value;
    return true;
}

const TXmlAttribute* TXmlNode::FindAttribute(const char* name) const
{
    for (const TXmlAttribute& attribute : mAttributes) {
        if (std::strcmp(attribute.name.CStr(), name) == 0)
            return &attribute;
    }
    return nullptr;
}

TString TXmlNode::GetAttribute(const char* name, bool* quoted) const
{
    const TXmlAttribute* attribute = FindAttribute(name);
    // A missing attribute looks the same as an empty one here, and `quoted` is not written, so the
    // caller must set it beforehand.
    if (!attribute)
        return "";
    if (quoted)
        *quoted = attribute->quoted;
    return attribute->value;
}

TString TXmlNode::GetAttribute(const char* name, const char* defaultValue) const
{
    const TXmlAttribute* attribute = FindAttribute(name);
    // The default replaces only a missing attribute; one that is present but empty gives its empty
    // value.
    return attribute ? attribute->value : TString(defaultValue);
}

TString TXmlNode::ToString()
{
    TString out;
    out.Reserve(mSizeHint);
    int length = 0;
    Write(out, length, 0);
    out.WriteAt(length, "", 0, true);
    // Remembered for the next call, which then reserves enough at the start: after 300 bytes the
    // hint is 301. This is why the method is not const.
    if (length > mSizeHint)
        mSizeHint = length + 1;
    return out;
}

// `length` is the end of the output so far. It is passed by reference through the recursion, so
// each child writes on where the text before it stopped and the parent's closing tag follows the
// last child.
void TXmlNode::Write(TString& out, int& length, int indent) const
{
    const std::string margin(indent, ' ');
    const std::string attributeMargin(indent + 4, ' ');
    auto put = [&](const TString& text) { length = out.WriteAt(length, text.CStr(), text.Length(), false); };
    auto putRaw = [&](const std::string& text) { length = out.WriteAt(length, text.data(), int(text.size()), false); };

    putRaw(margin + "<");
    put(mName);
    for (const TXmlAttribute& attribute : mAttributes) {
        putRaw("\n" + attributeMargin);
        put(EscapeXml(attribute.name.CStr()));
        // Keeps the form the attribute was added with: size="5" or size=5.
        putRaw(attribute.quoted ? "=\"" : "=");
        put(EscapeXml(attribute.value.CStr()));
        if (attribute.quoted)
            putRaw("\"");
    }
    putRaw(">\n");
    if (mTextLength > 0) {
        putRaw(margin);
        put(EscapeXml(mText.CStr()));
        putRaw("\n");
    }
    for (const auto& child : mChildren)
        child->Write(out, length, indent + 4);
    putRaw(margin + "</");
    put(EscapeXml(mName.CStr()));
    putRaw(">\n");
}
