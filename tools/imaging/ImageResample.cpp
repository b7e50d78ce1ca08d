/*
 * Scales pictures one axis at a time: for each target column and row a span holds the source cells
 * to sum and their weights, and Resample applies the column spans first, then the row spans. Each
 * axis chooses averaging or blending for itself, so a picture can shrink one way and grow the
 * other. FitInto works out a size that keeps the proportions and centres the resampled picture
 * with DrawOver.
 */
#include "tools/imaging/ImageResample.h"

#include <algorithm>
#include <cmath>

#include "tools/imaging/ImageComposite.h"

namespace {

// How much of each source cell [i, i+1) lies in [from, to), per axis.
struct TSpan {
    // The source cell that weights[0] belongs to; later weights follow cell by cell.
    int first = 0;
    std::vector<float> weights;
};

std::vector<TSpan> AreaSpans(int sourceSize, int targetSize)
{
    std::vector<TSpan> spans(static_cast<size_t>(targetSize));
    const double scale = double(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        const double from = t * scale, to = (t + 1) * scale;
        TSpan& span = spans[size_t(t)];
        span.first = int(std::floor(from));
        // The last cell that [from, to) touches, held inside the source. Taking 5 cells to 2 has a
        // scale of 2.5, so the first target takes cells 0 to 2 with weights 0.4, 0.4 and 0.2.
        const int last = std::min(sourceSize - 1, int(std::ceil(to)) - 1);
        for (int s = span.first; s <= last; ++s)
            span.weights.push_back(float((std::min(to, s + 1.0) - std::max(from, double(s))) / scale));
    }
    return spans;
}

std::vector<TSpan> LinearSpans(int sourceSize, int targetSize)
{
    std::vector<TSpan> spans(static_cast<size_t>(targetSize));
    const double scale = double(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        // Pixel centres are lined up, and positions past the outermost centres are clamped to
        // them: 2 cells to 4 gives 0, 0.25, 0.75 and 1.
        const double centre = std::clamp((t + 0.5) * scale - 0.5, 0.0, double(sourceSize - 1));
        TSpan& span = spans[size_t(t)];
        span.first = int(std::floor(centre));
        const float next = float(centre - span.first);
        span.weights = {1.0f - next};
        if (span.first + 1 < sourceSize)
            span.weights.push_back(next);
    }
    return spans;
}

std::vector<TSpan> Spans(int sourceSize, int targetSize)
{
    // Equal sizes go the linear way, where each centre falls on a whole cell and the pixels are
    // copied unchanged.
    return targetSize < sourceSize ? AreaSpans(sourceSize, targetSize) : LinearSpans(sourceSize, targetSize);
}

}  // namespace

TImage Resample(const TImage& image, int width, int height)
{
    if (image.Empty() || width <= 0 || height <= 0)
        return TImage();
    const std::vector<TSpan> columns = Spans(image.width, width);
    const std::vector<TSpan> rows = Spans(image.height, height);
    // Rows first into a picture of the new width, then columns.
    TImage wide(width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < width; ++x) {
            const TSpan& span = columns[size_t(x)];
            float* out = wide.At(x, y);
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const float* in = image.At(span.first + int(k), y);
                for (int c = 0; c < 4; ++c)
                    out[c] += in[c] * span.weights[k];
            }
        }
    TImage result(width, height);
    for (int y = 0; y < height; ++y) {
        const TSpan& span = rows[size_t(y)];
        for (size_t k = 0; k < span.weights.size(); ++k) {
            const float* in = wide.At(0, span.first + int(k));
            float* out = result.At(0, y);
            for (size_t i = 0; i < size_t(width) * 4; ++i)
                out[i] += in[i] * span.weights[k];
        }
    }
    return result;
}

TImage FitInto(const TImage& image, int width, int height, bool enlarge)
{
    TImage canvas(width, height);
    if (image.Empty())
        return canvas;
    double scale = std::min(double(width) / image.width, double(height) / image.height);
    if (!enlarge)
        scale = std::min(scale, 1.0);
    // A long thin picture could round to 0, for which Resample returns an empty picture: 1000 x 1
    // into 100 x 100 has a scaled height of 0.1, raised to 1.
    const int w = std::max(1, int(std::lround(image.width * scale)));
    const int h = std::max(1, int(std::lround(image.height * scale)));
    DrawOver(canvas, Resample(image, w, h), (width - w) / 2, (height - h) / 2, 1.0f);
    return canvas;
}
