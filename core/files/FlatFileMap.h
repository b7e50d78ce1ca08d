#pragma once

#include <memory>

#include "core/files/FileBlock.h"

class TFileMapData;

// Reads one member of a mounted pack straight from the pack's mapped view.
// Writing modes are refused: a member cannot keep what is written.
class TFlatFileMap : public TFileBlock {
public:
    TFlatFileMap();
    ~TFlatFileMap() override;

    bool Open(TString location, int mode) override;
    int Close() override;

private:
    std::shared_ptr<TFileMapData> mView;  // keeps the pack mapped while open
};
