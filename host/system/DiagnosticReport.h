#pragma once
#include <string>

// The system report the statistics read back at exit (the Windows DirectX
// diagnostic tool's "dxdiag.xml"): an XML document whose root "DxDiag" holds
// "SystemInformation" (MachineName, OperatingSystem, Language, PageFile,
// Processor, Memory, DirectXVersion), "DisplayDevices"/"DisplayDevice"
// (CardName, CurrentMode, ...) and "DirectSound"/"SoundDevices"/"SoundDevice"
// (Description, ...). Entries the system cannot tell are left out.
class IDiagnosticReport {
public:
    virtual ~IDiagnosticReport() = default;

    // Writes the report to path, replacing the file at once or not at all;
    // false when it could not be written.
    virtual bool Write(const std::string& path) = 0;
};
