/*
 * Maps file extensions to builders and picks the one that opens a sound.
 */
#include "core/sound/SoundDataSource.h"

#include "core/files/VirtualFiles.h"

#include <map>

namespace {

std::map<TString, TSoundDataSourceBuilder*>& Builders()
{
    // Made on first use, so registering works however early it happens.
    static std::map<TString, TSoundDataSourceBuilder*> builders;
    return builders;
}

}  // namespace

void RegisterSoundDataSourceBuilder(const TString& extension, TSoundDataSourceBuilder* builder)
{
    Builders()[extension] = builder;
}

std::shared_ptr<TSoundDataSource> OpenSoundDataSource(const TString& name, bool stream)
{
    int dot = name.FindChar('.', TString::Backwards);
    if (dot >= 0) {
        auto found = Builders().find(name.Substring(dot + 1));
        // A registered extension decides: when its builder fails, no other is tried.
        if (found != Builders().end())
            return found->second->Create(name, stream);
    }
    // An unregistered extension also comes here: with "ogg" registered, "theme.v2" is tried as
    // "theme.v2.ogg".
    for (const auto& [extension, builder] : Builders()) {
        TString candidate = name + "." + extension;
        if (FileExists(candidate))
            return builder->Create(candidate, stream);
    }
    return nullptr;
}
