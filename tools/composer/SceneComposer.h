#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/common/SourceLine.h"
#include "tools/composer/DrawingAtlas.h"
#include "tools/imaging/Image.h"

// Builds one picture from a scene source, line by line: the canvas, our own
// drawings as layers, clip-art objects placed, turned, lit and shadowed,
// finished pictures fitted into boxes, and text on top of everything.
class SceneComposer {
public:
    // Where the clip-art library's drawings are, and the folder a source's
    // own file names are relative to.
    SceneComposer(std::string clipArtRoot, std::string sourceFolder);

    // Renders every drawing the lines place, all in one go, before the lines
    // are applied one by one; a line in error is left for Apply to name.
    // False, with the reason printed, when the drawings cannot be rendered
    // at all.
    bool Prepare(const std::vector<TSourceLine>& lines);
    bool Apply(const TSourceLine& given);
    // Draws the text gathered so far; the picture is then finished.
    bool Finish(TImage& picture);
    // Every file the picture was made from.
    const std::set<std::string>& Inputs() const { return inputs; }

private:
    bool SetSize(const TSourceLine& line);
    bool SetLight(const TSourceLine& line);
    bool SetShadow(const TSourceLine& line);
    bool Fill(const TSourceLine& line);
    bool DrawLayer(const TSourceLine& line);
    bool PlaceDrawing(const TSourceLine& line, const std::string& path);
    bool FitPicture(const TSourceLine& line);
    bool AddText(const TSourceLine& line);
    bool NeedCanvas(const TSourceLine& line) const;
    std::string OwnFile(const std::string& name) const;
    std::string DrawingFile(const TSourceLine& line) const;

    std::string clipArtRoot;
    std::string sourceFolder;
    DrawingAtlas atlas;
    TImage canvas;
    float light[3] = {1, 1, 1};
    float lightStrength = 0;
    double shadowX = 0, shadowY = 0, shadowBlur = 0, shadowOpacity = 0;
    std::string textSvg;
    std::set<std::string> inputs;
};
