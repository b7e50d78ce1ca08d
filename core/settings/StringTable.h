#pragma once
#include "core/base/String.h"

#include <cstddef>
#include <map>
#include <vector>

// The localised texts by label. String files are spreadsheets saved as XML
// (one row per string: a label cell, then a text cell), plain or in the
// "ZXML" container; later files replace labels of earlier ones.
class TStringTable {
public:
    // Empties the table, then reads the file; the result of the read.
    bool Load(const TString& fileName);
    // Merges the file's rows; false (and nothing changed) when it cannot be
    // opened or is a damaged container.
    bool ReadFile(const TString& fileName);
    // Merges the rows of a file's bytes; false for a damaged container.
    bool ReadText(const char* data, size_t size);

    // The label's text with its escapes expanded: "%%" is "%", "%1%" to
    // "%5%" the arguments, "%LABEL%" another label's text. A missing label or
    // a faulty escape gives "#####" (and a log line). With the "stringtest"
    // setting on, every byte but a blank becomes "x".
    TString GetString(const TString& label, const TString& arg1 = TString(), const TString& arg2 = TString(),
                      const TString& arg3 = TString(), const TString& arg4 = TString(),
                      const TString& arg5 = TString()) const;

    // Whether the table holds a text of the label.
    bool HasLabel(const TString& label) const { return Lookup(label) != nullptr; }

    // Appends the labels that the movie host uses: those beginning with
    // "FLASH_", or when there are none, those of the form "flashNN_NN".
    void GetFlashLabels(std::vector<TString>& labels) const;
    // Appends every label, in the labels' sort order.
    void GetLabels(std::vector<TString>& labels) const;

private:
    const TString* Lookup(const TString& label) const;

    std::map<TString, TString> mStrings;
};
