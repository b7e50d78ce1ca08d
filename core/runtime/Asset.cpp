#include "core/runtime/Asset.h"

TAssetClassId TAsset::ClassId() { return reinterpret_cast<TAssetClassId>(&TAsset::ClassId); }
