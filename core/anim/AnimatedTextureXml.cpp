// The XML form of an animation description: a "sequence" with its "img",
// "framelist" and "script".
#include "core/anim/AnimatedTextureData.h"

#include <algorithm>
#include <iterator>

#include "core/runtime/AssetManager.h"
#include "core/settings/XmlNode.h"

namespace {

// Up to six numbers, each starting after the next space.
void ReadTransform(const TString& text, float (&transform)[6])
{
    int position = 0;
    for (float& value : transform) {
        // ToFloat is handed all the remaining text and has to stop at the end of the first number.
        value = text.Substring(position).ToFloat();
        const int space = text.FindChar(' ', 0, position + 1);
        // A short text leaves the remaining values untouched: "2 0 0 2" sets the first four and
        // the last two stay as the caller had them.
        if (space < 0)
            return;
        position = space + 1;
    }
}

// Each child of that name, in document order.
template <typename Visit> void ForEachChild(TXmlNode& node, const char* name, Visit visit)
{
    TString childName;
    TXmlNode* child = nullptr;
    // The node itself keeps the place of the iteration, so visit must not iterate over the same
    // node. ReadFrame may look for anchors because they are children of the frame, not of the
    // frame list.
    node.ResetChildIterator();
    while (node.GetNextChild(childName, child)) {
        if (childName == name)
            visit(*child);
    }
}

// A frame without a registration point or transform of its own keeps those
// of the frame before it.
void ReadFrame(TXmlNode& node, const TAnimFrame* previous, TAnimFrame& frame)
{
    frame.x = node.GetAttribute("x").ToInt();
    frame.y = node.GetAttribute("y").ToInt();
    frame.w = node.GetAttribute("w").ToInt();
    frame.h = node.GetAttribute("h").ToInt();
    frame.name = node.GetAttribute("name");
    const TString alpha = node.GetAttribute("alpha");
    // Without an alpha the frame keeps its default; unlike the registration point and the
    // transform, alpha is not taken from the frame before.
    if (alpha.Length() > 0)
        frame.alpha = alpha.ToFloat();
    // regx decides for both values: a regy without it is not read.
    if (node.GetAttribute("regx").Length() > 0) {
        frame.regX = node.GetAttribute("regx").ToInt();
        frame.regY = node.GetAttribute("regy").ToInt();
    } else if (previous) {
        // The previous frame already holds what it inherited, so a value carries on until a frame
        // gives its own: regx 10 on the first frame still holds on the third if neither later one
        // has a regx.
        frame.regX = previous->regX;
        frame.regY = previous->regY;
    }
    // An xform with fewer than six numbers is filled up from the new frame's defaults, not from
    // the frame before.
    const TString xform = node.GetAttribute("xform");
    if (xform.Length() > 0)
        ReadTransform(xform, frame.transform);
    else if (previous)
        std::copy(std::begin(previous->transform), std::end(previous->transform), frame.transform);
    ForEachChild(node, "anchor", [&frame](TXmlNode& anchorNode) {
        frame.anchors.push_back(TAnimAnchor{anchorNode.GetAttribute("name"), anchorNode.GetAttribute("x").ToInt(),
                                            anchorNode.GetAttribute("y").ToInt()});
    });
}

}  // namespace

bool TAnimatedTextureData::ReadXml(TXmlNode& document)
{
    TXmlNode* sequence = document.FindChild("sequence");
    if (!sequence) {
        TAssetManager::LogOnce("Animation %s does not contain a sequence node", descriptionName.CStr());
        return false;
    }
    // Cleared below rather than returned at once, so that one pass logs a missing img and a
    // missing framelist alike. The parts that were found are stored even when the read fails.
    bool result = true;
    name = sequence->GetAttribute("name");
    source = sequence->GetAttribute("source");

    if (TXmlNode* image = sequence->FindChild("img")) {
        imageName = image->GetAttribute("name");
        maskName = image->GetAttribute("mask");
        imageWidth = image->GetAttribute("w").ToInt();
        imageHeight = image->GetAttribute("h").ToInt();
        if (image->GetAttribute("regx").Length() > 0) {
            imageRegX = image->GetAttribute("regx").ToInt();
            imageRegY = image->GetAttribute("regy").ToInt();
        }
    } else {
        TAssetManager::LogOnce("Animation %s does not contain an img node", descriptionName.CStr());
        result = false;
    }

    if (TXmlNode* frameList = sequence->FindChild("framelist")) {
        std::vector<TAnimFrame> newFrames;
        ForEachChild(*frameList, "frame", [&newFrames](TXmlNode& frameNode) {
            // Points into newFrames, where push_back may move the elements; ReadFrame is done with
            // it by then.
            const TAnimFrame* previous = newFrames.empty() ? nullptr : &newFrames.back();
            TAnimFrame frame;
            ReadFrame(frameNode, previous, frame);
            newFrames.push_back(std::move(frame));
        });
        if (newFrames.empty()) {
            TAssetManager::LogOnce("Animation %s does not contain any frames!", descriptionName.CStr());
            result = false;
        } else {
            SetFrames(std::move(newFrames));
        }
    } else {
        TAssetManager::LogOnce("Animation %s does not contain a framelist node", descriptionName.CStr());
        result = false;
    }

    if (TXmlNode* scriptNode = sequence->FindChild("script")) {
        // The attribute wins over the node's text. If both are empty the script stays empty, since
        // the default is only for a missing node.
        script = scriptNode->GetAttribute("luascript");
        if (script.Length() == 0)
            script = scriptNode->GetText();
    } else {
        // Has to follow the frame list, because the default script counts the frames stored there.
        MakeDefaultScript();
    }
    return result;
}
