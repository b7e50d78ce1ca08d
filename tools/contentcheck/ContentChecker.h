#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/contentcheck/AssetTree.h"
#include "tools/contentcheck/ReferenceScanner.h"

class TStringTable;

// Checks a built asset tree: every script compiles with the game's script
// runtime; every picture, animation, sound, font, script and label that a
// script names, that a screen's windows name as a shared builder made them
// (BuiltWindows.h), or that the game's code names, is there; no name that the
// game matches by its beginning begins another of its kind; and every list
// picture is a silhouette (ListPictures.h).
class TContentChecker {
public:
    TContentChecker();
    ~TContentChecker();

    // False when anything is wrong; each fault is one complaint,
    // "file:line: what" (file relative to the root).
    bool Check(const std::string& root);

    const std::vector<std::string>& Complaints() const { return complaints; }
    size_t ScriptCount() const { return scripts; }
    size_t ReferenceCount() const { return referenceCount; }

private:
    void CheckScript(const std::string& root, const std::string& path);
    void CheckBuiltWindows(const std::string& root, const std::string& path, const std::string& text);
    void Resolve(const TReference& reference);
    bool HasPicture(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;
    bool HasLabel(const std::string& label) const;
    void CheckTextConfig(const TReference& reference);
    void CheckScriptList(const TReference& reference);
    void CheckPrefixes();
    void Complain(const TReference& reference, const std::string& what);

    TAssetTree tree;
    std::unique_ptr<TStringTable> strings;
    bool stringsLoaded = false;
    std::map<TReferenceKind, std::vector<TReference>> prefixNames;
    // The names some script writes out, each checked at the line that writes it.
    std::set<std::pair<TReferenceKind, std::string>> writtenNames;
    // The screens with a scene table, as the build finds them: path and text.
    std::vector<std::pair<std::string, std::string>> screens;
    std::vector<std::string> complaints;
    size_t scripts = 0;
    size_t referenceCount = 0;
};
