#pragma once

#include <set>
#include <string>
#include <vector>

// The files of a built asset tree, looked up as the game looks names up:
// without regard to case, with "\" as "/", and with or without a leading
// "assets/".
class TAssetTree {
public:
    // False (with a message) when the root is no folder.
    bool Load(const std::string& root, std::string& error);
    // For tests: the tree made of these relative paths.
    void Add(const std::string& path);

    bool HasFile(const std::string& name) const;
    // A folder holding at least one file, at any depth.
    bool HasFolderWithFiles(const std::string& name) const;
    // The relative paths (as on disk) that end with the suffix, in order.
    std::vector<std::string> FilesEndingWith(const std::string& suffix) const;

    static std::string Key(const std::string& name);

private:
    std::set<std::string> keys;
    std::set<std::string> paths;
};
