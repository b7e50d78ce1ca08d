/*
 * Loads a sheet of frames from its description and turns each draw into a draw of one rectangle of
 * that sheet. Create first looks for a live texture under the combined key; otherwise it runs
 * Load, which parses the description and sets the directory and names, and then LoadImage, which
 * needs them. Drawing, width and height all follow the one current frame kept in the shared data,
 * so a user has to select its frame before calling them.
 */
#include "core/anim/AnimatedTexture.h"

#include <vector>

#include "core/files/File.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/AssetManager.h"
#include "core/runtime/AssetMap.h"
#include "core/settings/XmlNode.h"

TAnimatedTexture::TAnimatedTexture(const TString& descriptionName)
    : mData(std::make_unique<TAnimatedTextureData>(descriptionName))
{}

TAnimatedTexture::~TAnimatedTexture() = default;

TString TAnimatedTexture::MakeAssetKey(const TString& name, const TString& image, const TString& mask)
{
    return name + ":" + image + ":" + mask;
}

TString TAnimatedTexture::DirectoryOf(const TString& path)
{
    // Scans back to just after the last separator: "anim/cat.xml" gives "anim/". A name without a
    // separator gives the empty string, so a name joined to it stays as it is.
    int length = path.Length();
    while (length > 0 && path.CharAt(length - 1) != '/' && path.CharAt(length - 1) != '\\')
        --length;
    return path.Substring(0, length);
}

TAnimatedTexturePtr TAnimatedTexture::CastFromTexture(const TTexturePtr& texture)
{
    if (!texture || !texture->IsKindOf(ClassId()))
        return nullptr;
    return std::static_pointer_cast<TAnimatedTexture>(texture);
}

TAnimatedTexturePtr TAnimatedTexture::Create(const TString& name, const TString& image, const TString& mask)
{
    const TString key = MakeAssetKey(name, image, mask);
    TAssetManager* assets = TAssetManager::GetInstance();
    if (assets) {
        // The static cast does no check of its own, so the class is tested first.
        if (auto live = assets->Find(key); live && live->IsKindOf(ClassId()))
            return std::static_pointer_cast<TAnimatedTexture>(live);
    }
    auto texture = std::make_shared<TAnimatedTexture>(name);
    if (assets)
        assets->Store(key, texture);
    if (!texture->Load(image, mask) || !texture->LoadImage())
        return nullptr;
    return texture;
}

void TAnimatedTexture::RegisterAssetKind()
{
    // An asset map supplies only a name, so image and mask stay empty and the description's own
    // are used. The key of "cat" is then "cat::", the same one Create builds.
    const TAssetMap::TKind kind{
        [](TAsset* asset) -> std::shared_ptr<TAsset> { return CastFromTexture(TTexture::CastFrom(asset)); },
        [](const TString& given, const TString& parameters) { return MakeAssetKey(given + parameters, "", ""); },
        [](const TString& resolved) -> std::shared_ptr<TAsset> { return Create(resolved, "", ""); }};
    TAssetMap::RegisterKind("xml", kind);
    TAssetMap::RegisterKind("anm", kind);
}

bool TAnimatedTexture::Load(const TString& image, const TString& mask)
{
    // The name as given wins, then the one with ".xml", then ".anm": "cat" with both files beside
    // it reads cat.xml.
    TString path = mData->descriptionName;
    if (!FileExists(path)) {
        path = mData->descriptionName + ".xml";
        if (!FileExists(path)) {
            path = mData->descriptionName + ".anm";
            if (!FileExists(path))
                return false;
        }
    }
    bool parsed = false;
    // The form is chosen by the path, not by the content; an existing file with neither extension
    // fails.
    if (path.Find(".xml", TString::IgnoreCase) >= 0)
        parsed = ParseXml(path);
    else if (path.Find(".anm", TString::IgnoreCase) >= 0)
        parsed = ParseAnm(path);
    if (!parsed)
        return false;
    mData->directory = DirectoryOf(mData->descriptionName);
    // The overrides come after parsing, because parsing writes the description's own names into
    // the same fields.
    if (image.Length() > 0)
        mData->imageName = image;
    if (mask.Length() > 0)
        mData->maskName = mask;
    return true;
}

bool TAnimatedTexture::ParseXml(const TString& path)
{
    TXmlNode document;
    document.Load(path.CStr());
    return mData->ReadXml(document);
}

bool TAnimatedTexture::ParseAnm(const TString& path)
{
    TFile file;
    if (!file.Open(path, kReadBinary))
        return false;
    std::vector<uint8_t> bytes(file.Length());
    // Cut to the count that Read returns, so the parser's bounds checks work on the bytes really
    // read.
    bytes.resize(file.Read(bytes.data(), uint32_t(bytes.size())));
    return mData->ReadAnm(bytes.data(), bytes.size());
}

bool TAnimatedTexture::LoadImage()
{
    const TString besideImage = mData->directory + mData->imageName;
    TTextureData* data = TTexture::GetData();
    if (!data)
        return ImageFileExists(besideImage) || ImageFileExists(mData->imageName);
    data->flags = (data->flags & ~TTextureData::kAlphaFromImage) | TTextureData::kAlpha;
    const TString& mask = mData->maskName;
    // An empty mask must stay empty: with the directory in front it would name the directory
    // instead of meaning no mask.
    const TString besideMask = mask.Length() > 0 ? mData->directory + mask : TString();
    // Image and mask are tried as a pair, so a failure beside the description retries both under
    // their own names.
    return data->LoadImageFile(besideImage, besideMask) || data->LoadImageFile(mData->imageName, mask);
}

void TAnimatedTexture::Draw(const TDrawSpec& spec)
{
    TDrawSpec frameSpec = spec;
    if (MakeDrawSpec(spec, frameSpec))
        TTexture::Draw(frameSpec);
}

int32_t TAnimatedTexture::GetWidth() const
{
    const TAnimFrame* frame = mData->GetFrame(mData->currentFrame);
    return frame ? frame->w : 0;
}

int32_t TAnimatedTexture::GetHeight() const
{
    const TAnimFrame* frame = mData->GetFrame(mData->currentFrame);
    return frame ? frame->h : 0;
}

void TAnimatedTexture::SetCurrentFrame(int32_t n)
{
    if (n >= -1 && n < GetFrameCount())
        mData->currentFrame = n;
}

TRect TAnimatedTexture::GetFrameRect(int32_t n) const
{
    const TAnimFrame* frame = mData->GetFrame(n);
    if (!frame)
        return TRect();
    return TRect(frame->x, frame->y, frame->x + frame->w, frame->y + frame->h);
}

void TAnimatedTexture::GetFrameOffset(int32_t n, int32_t& x, int32_t& y) const
{
    const TAnimFrame* frame = mData->GetFrame(n);
    x = frame ? frame->regX : 0;
    y = frame ? frame->regY : 0;
}

bool TAnimatedTexture::MakeDrawSpec(const TDrawSpec& spec, TDrawSpec& frameSpec) const
{
    const TAnimFrame* frame = mData->GetFrame(mData->currentFrame);
    // A frame of zero width can be current, but it draws nothing.
    if (!frame || frame->w == 0)
        return false;
    frameSpec = spec;
    if (!(spec.flags & TDrawSpec::kUseOrigin)) {
        frameSpec.flags |= TDrawSpec::kUseOrigin;
        // A mirrored frame measures its registration point from the opposite edge: with w 40 and
        // regX 10 the origin is 30.
        frameSpec.origin.x = float((spec.flags & TDrawSpec::kMirrorX) ? frame->w - frame->regX : frame->regX);
        frameSpec.origin.y = float((spec.flags & TDrawSpec::kMirrorY) ? frame->h - frame->regY : frame->regY);
    }
    if (frame->HasTransform())
        frameSpec.transform = MultiplyMat3(frame->GetTransformMatrix(), frameSpec.transform);
    const TRect frameRect = GetFrameRect(mData->currentFrame);
    if (!(spec.flags & TDrawSpec::kUseSourceRect)) {
        frameSpec.flags |= TDrawSpec::kUseSourceRect;
        frameSpec.sourceRect = frameRect;
    } else {
        // The given rectangle counts from the frame's corner. For a frame at x 100 with w 40, a
        // given 5 to 50 becomes 105 to 150 and is clipped to 105 to 140, so that no neighbouring
        // frame shows.
        const TRect& given = spec.sourceRect;
        frameSpec.sourceRect = TRect::Intersect(
            TRect(given.left + frame->x, given.top + frame->y, given.right + frame->x, given.bottom + frame->y),
            frameRect);
    }
    // The two alphas multiply: 0.5 given and 0.5 in the frame draw at 0.25.
    frameSpec.alpha *= frame->alpha;
    return true;
}
