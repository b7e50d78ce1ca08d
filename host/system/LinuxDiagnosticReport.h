#pragma once
#include "host/system/DiagnosticReport.h"

// The report from uname, /proc/cpuinfo, /proc/meminfo and the video and
// audio drivers SDL runs on (when SDL has started them).
class TLinuxDiagnosticReport : public IDiagnosticReport {
public:
    std::string Document() override;
};
