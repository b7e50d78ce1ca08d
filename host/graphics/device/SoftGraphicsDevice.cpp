/*
 * Makes the shared state of one soft device and hands it to the DirectDraw objects created from
 * it. Callers list the adapters, pass a GUID back to get an object bound to that adapter's index,
 * and do the rest through that object. Screen capabilities are answered from the configured
 * desktop.
 */
#include "host/graphics/device/SoftGraphicsDevice.h"

#include "host/graphics/device/SoftDirectDraw.h"
#include "host/graphics/presenters/MemoryPresenter.h"

#include <mutex>
#include <string>

// The control object is built from mShared, which works because the class declares mShared first.
TSoftGraphicsDevice::TSoftGraphicsDevice(std::shared_ptr<IPresenter> presenter)
    : mShared(std::make_shared<TSoftShared>()), mControl(mShared)
{
    mShared->presenter = presenter ? std::move(presenter) : std::make_shared<TMemoryPresenter>();
}

HRESULT TSoftGraphicsDevice::DirectDrawCreateEx(const GUID* guid, IDirectDraw7** out)
{
    return mShared->Call(
        "DirectDrawCreateEx",
        [&] {
            if (!out)
                return DDERR_INVALIDPARAMS;
            *out = nullptr;
            const std::vector<TSoftAdapter>& adapters = mShared->config.adapters;
            for (size_t i = 0; i < adapters.size(); ++i) {
                // A null GUID picks the first adapter. With a GUID, adapters that have none are
                // skipped, so their unused guid field cannot match by chance.
                bool match = guid ? adapters[i].hasGuid && adapters[i].guid == *guid : i == 0;
                if (match) {
                    *out = new TSoftDirectDraw(mShared, int(i));
                    return DD_OK;
                }
            }
            return DDERR_INVALIDPARAMS;
        },
        [&] { return std::string(guid ? "guid" : "null"); });
}

HRESULT TSoftGraphicsDevice::DirectDrawEnumerateEx(LPDDENUMCALLBACKEXA callback, void* context, uint32_t flags)
{
    return mShared->Call(
        "DirectDrawEnumerateEx",
        [&] {
            if (!callback)
                return DDERR_INVALIDPARAMS;
            bool secondaries = (flags & (DDENUM_ATTACHEDSECONDARYDEVICES | DDENUM_DETACHEDSECONDARYDEVICES)) != 0;
            // A copy: the callback may call the device.
            std::vector<TSoftAdapter> adapters = mShared->config.adapters;
            for (size_t i = 0; i < adapters.size(); ++i) {
                TSoftAdapter& adapter = adapters[i];
                // The first adapter is listed regardless of the flags; the others need one of the
                // two secondary flags.
                if (i > 0 && !secondaries)
                    break;
                GUID guid = adapter.guid;
                // An adapter without a GUID is reported with null, which DirectDrawCreateEx takes
                // as the first adapter.
                if (callback(adapter.hasGuid ? &guid : nullptr, adapter.description.data(), adapter.driverName.data(),
                             context, nullptr) == DDENUMRET_CANCEL)
                    break;
            }
            return DD_OK;
        },
        [&] { return ArgText({flags}); });
}

// Takes the mutex directly, so the gate neither answers nor logs this call. A mode set through
// DirectDraw does not show here.
int TSoftGraphicsDevice::GetScreenCaps(int index)
{
    std::lock_guard lock(mShared->mutex);
    const TDisplayMode& desktop = mShared->config.desktop;
    switch (index) {
    case HORZRES:
        return desktop.width;
    case VERTRES:
        return desktop.height;
    case BITSPIXEL:
        return desktop.bitsPerPixel;
    case NUMCOLORS:
        // Above 8 bits there is no count of palette colours and the answer is -1; 8 bits give 1 <<
        // 8 = 256.
        return desktop.bitsPerPixel > 8 ? -1 : 1 << desktop.bitsPerPixel;
    default:
        return 0;
    }
}
