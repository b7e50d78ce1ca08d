#pragma once

#include <vector>

// What a name in the content stands for, and so where the checker looks
// for it.
enum class TReferenceKind {
    Picture,         // a texture: the name, or with ".png" or ".jpg"
    Animation,       // an animated texture: the name, or with ".xml"
    Visual,          // a picture or an animation
    Sound,           // a file as named
    Font,            // a file as named
    Script,          // a file as named
    ParticleScript,  // a file as named, in the asset root or in "fx/"
    Label,           // a label of "strings.xml" (not "#text", not a number)
    SplashItem,      // a folder ("x/") that holds files, a movie (".swf", not played here), or a picture
    SplashNext,      // a script when it names one (".lua"); else a sequence name or a movie
    ScriptList,      // scripts separated by ","
    TextConfig,      // "ID=...,BG_FILE=...": subtitle labels' prefix and the background picture
    ScenarioName,    // begins the scenario's help labels and pictures: no prefix of another
    SplashName,      // a sequence's row key: no prefix of another
    SubtitleId,      // begins the subtitle labels of a sequence: no prefix of another
};

// `key = "value"` anywhere: in a window's table, a style, a scene table.
struct TKeyRule {
    const char* key;
    TReferenceKind kind;
};

// `key = { ... }`: a list read in rows, either rows of `stride` values one
// after the other or one table a row; the columns (from 1) that name things.
struct TColumnRule {
    int column;
    TReferenceKind kind;
};
struct TListRule {
    const char* key;
    int stride;
    std::vector<TColumnRule> columns;
};

// `function( ..., "value" )`, `function "value"` or `function{ "value", ... }`:
// the positional argument (from 1) that names a thing.
struct TCallRule {
    const char* function;
    int argument;
    TReferenceKind kind;
};

// What the game's own code names, whether a script does or not.
struct TRequiredName {
    TReferenceKind kind;
    const char* name;
};

const std::vector<TKeyRule>& KeyRules();
const std::vector<TListRule>& ListRules();
const std::vector<TCallRule>& CallRules();
const std::vector<TRequiredName>& RequiredNames();
