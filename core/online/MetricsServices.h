#pragma once
// What the statistics handler works with: the platform's timer for its
// timers and play time, the wall clock for the records' local date and time,
// and for the system information report the graphics device and the host's
// report writer.

class IClock;
class IDiagnosticReport;
class IGraphicsDeviceCaps;
class ITimerSource;

struct TMetricsServices {
    ITimerSource& timer;
    IClock& clock;
    // Null without a graphics device: "DxInfo" then says so.
    IGraphicsDeviceCaps* graphics = nullptr;
    // Writes "dxdiag.xml" when it is missing; null: nothing writes it.
    IDiagnosticReport* report = nullptr;
};
