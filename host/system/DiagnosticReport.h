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

    // The report's text; empty when there is none to give. Its reader
    // writes it where it keeps it.
    virtual std::string Document() = 0;
};
