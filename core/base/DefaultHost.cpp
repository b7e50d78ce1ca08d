#include "core/base/DefaultHost.h"

#include "host/system/HostServices.h"

THostServices& DefaultHost()
{
    // Never destroyed: strings are compared and files named from static
    // destructors too.
    static THostServices* host = THostServices::CreateLinux().release();
    return *host;
}
