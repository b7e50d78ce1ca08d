/*
 * Keeps a text and a timer per name in two maps and appends comma-separated records to a file. The
 * folder and file name join into the output path, so both setters rebuild it, while the folder
 * alone decides where the play time is loaded from and saved to. Session time and running timers
 * are differences against one 32-bit millisecond clock. Every record passes through WriteRecord,
 * which stamps and encodes it. The destructor still writes records, so the services must work
 * until it is done.
 */
#include "core/online/MetricsRecorder.h"

#include "core/base/ByteOrder.h"
#include "core/base/Clock.h"
#include "core/files/FileSystem.h"
#include "core/files/SafeFileWriter.h"
#include "core/files/VirtualFiles.h"
#include "core/online/GraphicsCaps.h"
#include "core/settings/XmlNode.h"
#include "host/system/Clock.h"
#include "host/system/DiagnosticReport.h"
#include "host/system/FileSystem.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <initializer_list>

namespace {

const char kSystemReport[] = "user:dxdiag.xml";
constexpr uint32_t kTimeFileSize = 4;

std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Formatted(const char* format, ...)
{
    // vsnprintf cuts longer results to 127 characters and a zero, so this suits short texts only.
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TMetricsRecorder::TMetricsRecorder(const TMetricsServices& services)
    : mServices(services), mSessionStart(services.timer.GetTimer())
{}

TMetricsRecorder::~TMetricsRecorder() { WriteSystemInfo(); }

uint32_t TMetricsRecorder::Now() const { return mServices.timer.GetTimer(); }

// Unsigned subtraction stays right across one wrap of the clock: a start of 0xFFFFFF00 and a now
// of 0x100 give 512.
uint32_t TMetricsRecorder::GetSessionTime() const { return Now() - mSessionStart; }

uint32_t TMetricsRecorder::GetTotalTime() const { return GetSessionTime() + mEarlierPlayTime; }

void TMetricsRecorder::LoadPreviousTime()
{
    std::unique_ptr<IHostFile> file = HostFiles().Open(mTimeFilePath, "rb");
    if (!file)
        return;
    // One byte more than the file should hold tells a longer file apart.
    uint8_t bytes[kTimeFileSize + 1];
    // Any other count leaves the earlier play time as it was, which is 0 before the first
    // successful load.
    if (file->Read(bytes, sizeof bytes) == kTimeFileSize)
        mEarlierPlayTime = ReadLittleEndian32(bytes);
    file->Close();
}

void TMetricsRecorder::SaveTotalTime() const
{
    std::unique_ptr<IHostFile> file = HostFiles().Open(mTimeFilePath, "wb");
    if (!file)
        return;
    std::string bytes;
    // The total already includes the earlier sessions, so the old file can be overwritten.
    AppendLittleEndian32(bytes, GetTotalTime());
    file->Write(bytes.data(), bytes.size());
    file->Close();
}

void TMetricsRecorder::SetUserDataDir(const std::string& folder)
{
    mFolder = folder;
    // The file name always begins with a slash, so joining is enough: "/save" and "/metrics.txt"
    // give "/save/metrics.txt".
    mOutputPath = mFolder + mFileName;
    mTimeFilePath = mFolder + "/time.dat";
    // Without a folder the report would land in the root of the disk.
    if (!mServices.report || mFolder.empty() || FileExists(kSystemReport))
        return;
    const std::string document = mServices.report->Document();
    if (!document.empty())
        WriteFileReplacing((mFolder + "/dxdiag.xml").c_str(), std::vector<uint8_t>(document.begin(), document.end()));
}

void TMetricsRecorder::SetOutputFile(const std::string& name)
{
    mFileName = StartsWith(name, "/") ? name : "/" + name;
    mOutputPath = mFolder + mFileName;
}

// The prefix has 12 characters and the separator is the 13th, so "elapsed-time-level" gives
// "level". A name that ends there gives an empty target, not none, and its timer is kept under the
// empty name.
std::optional<std::string> TMetricsRecorder::ElapsedTimeTarget(const std::string& name)
{
    if (!StartsWith(name, "elapsed-time"))
        return std::nullopt;
    // One separator character follows the prefix.
    return name.size() > 13 ? name.substr(13) : std::string();
}

void TMetricsRecorder::UpdateTimer(const std::string& name, const std::string& value)
{
    const uint32_t now = Now();
    if (std::optional<std::string> target = ElapsedTimeTarget(name)) {
        // Replaces a running timer too; a value above 0 leaves it stopped, and one that does not
        // fit 32 bits counts as 0.
        mTimers[*target] = ParseNumber(value.c_str()).value_or(0);
        return;
    }
    // A new name starts as a stopped timer at 0. Starting stores elapsed time minus now, so adding
    // now reads it back: started at 5000 it holds -5000, "0" at 8000 stores 3000, and running on
    // at 9000 stores -6000.
    int32_t& timer = mTimers[name];
    if (value == "0") {
        if (timer < 0)
            timer = int32_t(uint32_t(timer) + now);
    } else if (StartsWith(value, "restart")) {
        timer = int32_t(0u - now);
    } else if (timer >= 0) {
        // Reached only by a stopped timer, since taking now off a running one a second time would
        // spoil its reading.
        timer = int32_t(uint32_t(timer) - now);
    }
}

const char* TMetricsRecorder::GetState(const std::string& name, const char* value)
{
    std::optional<std::string> target = ElapsedTimeTarget(name);
    if (!target)
        return value;
    mTimers.try_emplace(*target, 0);
    // The number and its zero need 13 of the 16 bytes. The buffer is a member so that the returned
    // pointer outlives the call.
    std::snprintf(mTimerText, sizeof mTimerText, "%12d", ReadTimer(*target));
    return mTimerText;
}

const std::string* TMetricsRecorder::FindValue(const std::string& name) const
{
    auto found = mValues.find(name);
    return found == mValues.end() ? nullptr : &found->second;
}

int32_t TMetricsRecorder::ReadTimer(const std::string& name) const
{
    auto found = mTimers.find(name);
    if (found == mTimers.end())
        return 0;
    const int32_t timer = found->second;
    return timer < 0 ? int32_t(uint32_t(timer) + Now()) : timer;
}

std::string TMetricsRecorder::FormatTimestamp() const
{
    const std::time_t now = mServices.clock.GetWallTime();
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. The commas split the stamp
    // into three columns, which is why WriteRecord adds it without encoding.
    return Formatted("%02d.%02d.%04d,%02d:%02d:%02d,%u", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                     local.tm_hour, local.tm_min, local.tm_sec, GetTotalTime() / 1000);
}

std::string TMetricsRecorder::EncodeField(const std::string& text)
{
    // 42 stays bare, while 1,5 is quoted for its comma and -3 because a minus is no digit. An
    // empty text becomes a pair of quotes.
    const bool bare = !text.empty() && IsDigit(text[0]) && text.find_first_of(",\r\n") == std::string::npos;
    std::string encoded = bare ? "" : "\"";
    for (char c : text) {
        encoded += c;
        if (c == '"')
            encoded += c;
    }
    if (!bare)
        encoded += '"';
    return encoded;
}

std::string TMetricsRecorder::EncodeTag(const std::string& tag)
{
    // EncodeField would quote a tag for beginning with a letter, so it is used only when a special
    // character calls for it.
    return tag.find_first_of(",\"\r\n") == std::string::npos ? tag : EncodeField(tag);
}

void TMetricsRecorder::WriteRecord(const std::string& tag, const std::vector<std::string>& fields) const
{
    std::string line = EncodeTag(tag) + "," + FormatTimestamp();
    for (const std::string& field : fields)
        line += "," + EncodeField(field);
    line += "\r\n";
    // Opened for each record, so the file is complete up to the last one
    // even when the game ends abnormally.
    std::unique_ptr<IHostFile> file = HostFiles().Open(mOutputPath, "ab");
    if (!file)
        return;
    file->Write(line.data(), line.size());
    file->Close();
}

std::optional<int32_t> TMetricsRecorder::ParseNumber(const char* text)
{
    // Text after the digits is ignored and text without digits gives 0, so "12ab" reads as 12 and
    // "ab" as 0, not as none.
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int64_t value = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        // One above INT32_MAX passes here so that -2147483648 can be formed; the positive
        // 2147483648 is turned away after the sign is applied. Testing at each digit also keeps
        // long digit strings from overflowing 64 bits.
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return std::nullopt;
    return int32_t(value);
}

void TMetricsRecorder::WriteSystemInfo() const
{
    WriteDeviceCaps();
    TXmlNode document;
    document.Load(kSystemReport);
    std::vector<std::string> names, values;
    // Both lists stay empty when the report lacks its system section; the two records are then
    // written with just tag and stamp.
    ReadSystemReport(document, names, values);
    WriteRecord("DxDiagNames", names);
    WriteRecord("DxDiag", values);
}

void TMetricsRecorder::WriteDeviceCaps() const
{
    if (!mServices.graphics) {
        WriteRecord("DxInfo", {"DirectX 9 lib not found or couldn't load"});
        return;
    }
    TGraphicsCaps caps;
    // A device that gives no capabilities leaves no record, whereas a missing graphics service is
    // recorded above.
    if (mServices.graphics->QueryCaps(caps) != IGraphicsDeviceCaps::Filled)
        return;
    WriteRecord("DxInfo",
                {
                    Formatted("Max Texture Size %dx%d", int(caps.maxTextureWidth), int(caps.maxTextureHeight)),
                    Formatted("Pixel/Vertex %x/%x", caps.pixelShaderVersion, caps.vertexShaderVersion),
                    Formatted("MaxSimultaneousTextures %d", int(caps.maxSimultaneousTextures)),
                    Formatted("MaxPrimitiveCount %d", int(caps.maxPrimitiveCount)),
                    Formatted("StretchRectFilterCaps %x", caps.stretchRectFilterCaps),
                    Formatted("TextureAddressCaps  %x", caps.textureAddressCaps),
                    Formatted("PrimitiveMiscCaps  %x", caps.primitiveMiscCaps),
                    Formatted("RasterCaps  %x", caps.rasterCaps),
                    Formatted("DevCaps  %x", caps.devCaps),
                    Formatted("FVFCaps  %x", caps.fvfCaps),
                });
}

void TMetricsRecorder::ReadSystemReport(const TXmlNode& document, std::vector<std::string>& names,
                                        std::vector<std::string>& values)
{
    const TXmlNode* diag = document.FindChild("DxDiag");
    const TXmlNode* system = diag ? diag->FindChild("SystemInformation") : nullptr;
    // Without the system entries nothing else is read either.
    if (!system)
        return;
    // A missing entry adds "none" to values but nothing to names, so the two lists match by
    // position only up to the first gap: without MachineName, the second value belongs to the
    // first name.
    auto lookUp = [&](const TXmlNode* parent, std::initializer_list<const char*> entries) {
        for (const char* entry : entries)
            values.push_back(GetChildText(parent->FindChild(entry), names));
    };
    // The processor is asked for twice; both answers are kept.
    lookUp(system, {"MachineName", "OperatingSystem", "Language", "PageFile", "Processor", "Memory", "DirectXVersion",
                    "Processor"});
    // A missing display or sound device adds nothing, not a "none" per entry, so values holds 8
    // texts for the system, 16 more with a display and 6 more with a sound device.
    const TXmlNode* displays = diag->FindChild("DisplayDevices");
    if (const TXmlNode* display = displays ? displays->FindChild("DisplayDevice") : nullptr) {
        lookUp(display, {"CardName", "Manufacturer", "ChipType", "DACType", "DeviceKey", "DisplayMemory", "CurrentMode",
                         "MonitorMaxRes", "DriverVersion", "DriverDate", "DriverSize", "DDIVersion", "DeviceIdentifier",
                         "VendorID", "DeviceID", "RevisionID"});
    }
    const TXmlNode* sound = diag->FindChild("DirectSound");
    const TXmlNode* soundDevices = sound ? sound->FindChild("SoundDevices") : nullptr;
    if (const TXmlNode* device = soundDevices ? soundDevices->FindChild("SoundDevice") : nullptr) {
        lookUp(device, {"Description", "HardwareID", "DriverDate", "DriverSize", "DriverProvider", "PrimaryBuffers"});
    }
}

std::string TMetricsRecorder::GetChildText(const TXmlNode* element, std::vector<std::string>& names)
{
    if (!element)
        return "none";
    names.push_back(element->GetName().CStr());
    return element->GetText().CStr();
}
