/*
 * Checks a built asset tree and gathers the faults as lines of text. Check loads the tree and the
 * string table, turns each script into references, and Resolve looks each one up by its kind.
 * Screens found on the way are scanned again with their windows built, and names matched by their
 * beginning are set aside until the end. The steps hand work on through writtenNames, screens and
 * prefixNames, so their order in Check matters. One object serves one run, as complaints and
 * counts are not cleared.
 */
#include "tools/contentcheck/ContentChecker.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "core/settings/StringTable.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "tools/common/BuiltWindows.h"
#include "tools/common/FileBytes.h"
#include "tools/contentcheck/ListPictures.h"

namespace {

constexpr const char* kStringFile = "strings.xml";
// What the string table answers for a label it lacks, or whose text names
// a missing label.
constexpr const char* kMissingText = "#####";

std::string Lower(std::string text)
{
    // Taken as unsigned char, since std::tolower is undefined for the negative values a plain char
    // may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Only the text is lowered, so the part must be given in lower case: "Intro.SWF" contains ".swf".
bool Contains(const std::string& text, const char* part) { return Lower(text).find(part) != std::string::npos; }

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    // An empty part between separators is kept, but none follows a trailing one: "a, ,b" gives
    // "a", "" and "b", while "a," gives just "a". Callers skip the empty ones.
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(Trimmed(part));
    return parts;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

const char* PrefixGroupName(TReferenceKind kind)
{
    switch (kind) {
    case TReferenceKind::ScenarioName:
        return "scenario name";
    case TReferenceKind::SplashName:
        return "splash sequence name";
    default:
        return "subtitle id";
    }
}

}  // namespace

TContentChecker::TContentChecker() : strings(std::make_unique<TStringTable>()) {}

// Defined here, where TStringTable is complete: the header only declares it, and unique_ptr needs
// the whole type to delete it.
TContentChecker::~TContentChecker() = default;

bool TContentChecker::Check(const std::string& root)
{
    std::string error;
    // Without a tree every name would look missing, so this one complaint ends the check.
    if (!tree.Load(root, error)) {
        complaints.push_back(error);
        return false;
    }
    std::vector<uint8_t> bytes;
    stringsLoaded = ReadFileBytes(root + "/" + kStringFile, bytes, error) &&
                    strings->ReadText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The check goes on without the table, but HasLabel then answers false, so each label looked
    // up is a complaint of its own.
    if (!stringsLoaded)
        complaints.push_back(std::string(kStringFile) + ": cannot be read as a string table");

    for (const std::string& path : tree.FilesEndingWith(".lua"))
        CheckScript(root, path);
    // Only after the last script: a built name is skipped when any script writes it out, even one
    // late in the order.
    for (const auto& [path, text] : screens)
        CheckBuiltWindows(root, path, text);
    for (const TRequiredName& required : RequiredNames())
        Resolve({required.kind, required.name, "the game's code", 0});
    // After all the Resolve calls above, since scripts, built windows and the game's code each may
    // add names to compare.
    CheckPrefixes();
    const std::vector<std::string> listPictures = ListPictureComplaints(root, tree);
    complaints.insert(complaints.end(), listPictures.begin(), listPictures.end());
    return complaints.empty();
}

void TContentChecker::CheckScript(const std::string& root, const std::string& path)
{
    // Counted before reading, so an unreadable script is in the count too.
    ++scripts;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(root + "/" + path, bytes, error)) {
        complaints.push_back(path + ": " + error);
        return;
    }
    const std::string text(bytes.begin(), bytes.end());

    lua_State* L = lua_open();
    const std::string chunk = "@" + path;
    // This compiles the script without running it. The "@" tells Lua that the chunk's name is a
    // file name, so its messages begin with the path and line.
    if (luaL_loadbuffer(L, text.data(), text.size(), chunk.c_str()) != 0) {
        // The text belongs to the Lua state, so it is copied into the complaint before lua_close.
        const char* message = lua_tostring(L, -1);
        complaints.push_back(message ? message : path + ": does not compile");
    }
    lua_close(L);

    std::vector<TScriptToken> tokens;
    // A script that fails to compile or to tokenize is still scanned for whatever tokens there
    // are, so one run can show its missing names as well.
    if (!TokenizeScript(path, text, tokens, error))
        complaints.push_back(error);
    std::vector<TReference> references;
    ScanReferences(path, tokens, references);
    for (const TReference& reference : references) {
        // The name is noted for CheckBuiltWindows, not to skip repeats here: a missing picture
        // named on three lines gives three complaints.
        writtenNames.insert({reference.kind, reference.name});
        Resolve(reference);
    }
    if (text.find("scenarioID") != std::string::npos)
        screens.push_back({path, text});
}

// A shared builder writes the names it makes out of its arguments nowhere:
// they are checked where the screen calls it. A name some script writes out
// was checked there already.
void TContentChecker::CheckBuiltWindows(const std::string& root, const std::string& path, const std::string& text)
{
    std::vector<TScriptToken> tokens;
    std::string error;
    if (!BuiltWindowTokens(root, path, text, tokens, error)) {
        complaints.push_back(error);
        return;
    }
    std::vector<TReference> references;
    ScanReferences(path, tokens, references);
    for (const TReference& reference : references)
        if (writtenNames.insert({reference.kind, reference.name}).second)
            Resolve(reference);
}

void TContentChecker::Complain(const TReference& reference, const std::string& what)
{
    const std::string place =
        reference.line > 0 ? reference.file + ":" + std::to_string(reference.line) : reference.file;
    complaints.push_back(place + ": " + what);
}

bool TContentChecker::HasPicture(const std::string& name) const
{
    return tree.HasFile(name) || tree.HasFile(name + ".png") || tree.HasFile(name + ".jpg");
}

bool TContentChecker::HasAnimation(const std::string& name) const
{
    return tree.HasFile(name) || tree.HasFile(name + ".xml");
}

bool TContentChecker::HasLabel(const std::string& label) const
{
    return stringsLoaded && strings->GetString(label.c_str()) != TString(kMissingText);
}

// Kinds that hold other names come back in here as simpler kinds with the same file and line, so
// complaints point at the script that wrote them. Each round is counted: a list of two scripts
// adds three to referenceCount.
void TContentChecker::Resolve(const TReference& reference)
{
    ++referenceCount;
    const std::string& name = reference.name;
    switch (reference.kind) {
    case TReferenceKind::Picture:
        if (!HasPicture(name))
            Complain(reference, "no picture " + Quoted(name) + " (nor with \".png\" or \".jpg\")");
        break;
    case TReferenceKind::Animation:
        if (!HasAnimation(name))
            Complain(reference, "no animation " + Quoted(name) + " (nor with \".xml\")");
        break;
    case TReferenceKind::Visual:
        if (!HasPicture(name) && !HasAnimation(name))
            Complain(reference, "no picture or animation " + Quoted(name));
        break;
    case TReferenceKind::Sound:
    case TReferenceKind::Font:
    case TReferenceKind::Script:
        if (!tree.HasFile(name))
            Complain(reference, "no file " + Quoted(name));
        break;
    case TReferenceKind::ParticleScript:
        if (!tree.HasFile(name) && !tree.HasFile("fx/" + name))
            Complain(reference, "no particle script " + Quoted(name) + " (nor under \"fx/\")");
        break;
    // A name such as "12.5", or an empty one, passes without a lookup; "12a" is looked up.
    case TReferenceKind::Label:
        // As a text window reads its label: "#" starts a text of its own,
        // and numbers stand for themselves.
        if (name[0] != '#' && name.find_first_not_of("0123456789.") != std::string::npos && !HasLabel(name))
            Complain(reference, "label " + Quoted(name) + " is not in " + kStringFile +
                                    " (or its text names a label that is not)");
        break;
    // A trailing slash means a folder, a name with ".swf" in it passes unchecked, and the rest
    // must be pictures.
    case TReferenceKind::SplashItem:
        if (name.back() == '/') {
            if (!tree.HasFolderWithFiles(name))
                Complain(reference, "no files in the folder " + Quoted(name));
        } else if (!Contains(name, ".swf")) {
            Resolve({TReferenceKind::Picture, name, reference.file, reference.line});
        }
        break;
    // A name without ".lua" in it passes without a complaint.
    case TReferenceKind::SplashNext:
        if (Contains(name, ".lua"))
            Resolve({TReferenceKind::Script, name, reference.file, reference.line});
        break;
    case TReferenceKind::ScriptList:
        CheckScriptList(reference);
        break;
    case TReferenceKind::TextConfig:
        CheckTextConfig(reference);
        break;
    case TReferenceKind::ScenarioName:
    case TReferenceKind::SplashName:
    case TReferenceKind::SubtitleId:
        prefixNames[reference.kind].push_back(reference);
        break;
    }
}

void TContentChecker::CheckScriptList(const TReference& reference)
{
    for (const std::string& script : SplitAt(reference.name, ','))
        if (!script.empty())
            Resolve({TReferenceKind::Script, script, reference.file, reference.line});
}

void TContentChecker::CheckTextConfig(const TReference& reference)
{
    // "ID=intro, BG_FILE=images/bg" gives the subtitle id "intro" and the picture "images/bg".
    // Keys are matched with regard to case; other keys, settings without "=" and empty values are
    // passed over.
    for (const std::string& setting : SplitAt(reference.name, ',')) {
        const size_t equals = setting.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trimmed(setting.substr(0, equals));
        const std::string value = Trimmed(setting.substr(equals + 1));
        if (value.empty())
            continue;
        if (key == "ID")
            Resolve({TReferenceKind::SubtitleId, value, reference.file, reference.line});
        else if (key == "BG_FILE")
            Resolve({TReferenceKind::Picture, value, reference.file, reference.line});
    }
}

// The game finds such names by their beginning (help labels, help
// pictures, subtitle labels, sequence rows): one that begins another
// picks up the other's as well.
void TContentChecker::CheckPrefixes()
{
    for (auto& [kind, names] : prefixNames) {
        // Sorting by the lowered names puts those that begin with a given name right behind it, so
        // the inner loop can stop at the first that does not. "map", "Map2" and "maproom" give two
        // complaints, both against "map"; two equal names clash as well.
        std::sort(names.begin(), names.end(),
                  [](const TReference& a, const TReference& b) { return Lower(a.name) < Lower(b.name); });
        for (size_t i = 0; i + 1 < names.size(); ++i) {
            const std::string shorter = Lower(names[i].name);
            for (size_t j = i + 1; j < names.size() && Lower(names[j].name).rfind(shorter, 0) == 0; ++j)
                Complain(names[j], std::string(PrefixGroupName(kind)) + " " + Quoted(names[j].name) + " begins with " +
                                       Quoted(names[i].name) + " of " + names[i].file + ":" +
                                       std::to_string(names[i].line));
        }
    }
}
