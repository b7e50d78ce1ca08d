/*
 * Picks a network hardware address from the system's interface list and makes identifiers from the
 * kernel's random source. When they return false, GetAdapterAddress has left its argument alone,
 * but NewGuid may have filled part of it.
 */
#include "host/system/LinuxIdentity.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/random.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

void MarkRandomGuid(TGuidBytes& guid)
{
    guid[7] = static_cast<uint8_t>((guid[7] & 0x0F) | 0x40);  // high byte of the third field
    // The top two bits become 10, so the byte lies between 0x80 and 0xBF: 0xFF turns into 0xBF.
    guid[8] = static_cast<uint8_t>((guid[8] & 0x3F) | 0x80);
}

bool TLinuxIdentity::GetAdapterAddress(TAdapterAddress& address)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    int bestIndex = 0;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        if (entry->ifa_flags & IFF_LOOPBACK)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        size_t length = std::min<size_t>(link->sll_halen, address.size());
        if (length == 0 || std::all_of(link->sll_addr, link->sll_addr + length, [](uint8_t b) { return b == 0; }))
            continue;
        // The lowest index wins whatever the order of the list, so the choice does not depend on
        // how the system sorts it.
        if (found && link->sll_ifindex >= bestIndex)
            continue;
        address.fill(0);
        std::copy(link->sll_addr, link->sll_addr + length, address.begin());
        bestIndex = link->sll_ifindex;
        found = true;
    }
    freeifaddrs(list);
    return found;
}

bool TLinuxIdentity::NewGuid(TGuidBytes& guid)
{
    size_t filled = 0;
    while (filled < guid.size()) {
        // getrandom may be interrupted or give fewer bytes than asked, so each round continues
        // after the bytes already filled.
        ssize_t got = getrandom(guid.data() + filled, guid.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    MarkRandomGuid(guid);
    return true;
}
