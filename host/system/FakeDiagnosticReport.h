#pragma once
#include <string>
#include <vector>

#include "host/system/DiagnosticReport.h"

// Writes a given document (none by default: nothing is written) and records
// the paths it was asked for; a write can be made to fail.
class TFakeDiagnosticReport : public IDiagnosticReport {
public:
    bool Write(const std::string& path) override;

    // The document later writes store; empty: they store nothing.
    void SetDocument(std::string document) { mDocument = std::move(document); }
    void SetFails(bool fails) { mFails = fails; }
    const std::vector<std::string>& Paths() const { return mPaths; }

private:
    std::string mDocument;
    bool mFails = false;
    std::vector<std::string> mPaths;
};
