#pragma once

#include <string>
#include <vector>

#include "tools/common/SourceLine.h"

// Derived pictures made from rendered ones by rules, one a line:
//   OPERATION OUTPUT INPUT [numbers] [key=value...]
// with both names relative to the built asset tree's root.
class PictureRules {
public:
    explicit PictureRules(std::string root) : root(std::move(root)) {}

    bool Run(const TSourceLine& given) const;
    // The output a rule makes (its second word), or "" when it has none.
    static std::string OutputOf(const TSourceLine& rule);

private:
    bool Fit(const TSourceLine& rule) const;
    bool MakeSilhouette(const TSourceLine& rule) const;
    bool AddShadow(const TSourceLine& rule) const;
    bool AddGlow(const TSourceLine& rule) const;
    bool MakeMask(const TSourceLine& rule) const;
    bool Tint(const TSourceLine& rule) const;
    // The part of the input under a shape picture laid on it, or with
    // "away" the input with that part taken out.
    bool Cut(const TSourceLine& rule) const;
    bool MakeFrames(const TSourceLine& rule) const;

    std::string root;
};
