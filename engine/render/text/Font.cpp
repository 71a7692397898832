/*
 * Turns font file bytes into glyphs cached on atlas pages. FromBytes proves the bytes by opening a
 * face, and Face opens further ones from the same bytes as other pixel sizes are asked for.
 * GetGlyph renders a character through this font's face or a fallback's, asks Pack for a spot and
 * copies the coverage there. Glyphs stay cached with their size and pages are appended, never
 * dropped, so a glyph's page number holds for the font's life. The name registry and the fallback
 * list are shared by the process; pages and packing position belong to one font.
 */
#include "engine/render/text/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

constexpr int kPageSize = 1024;  // texels
constexpr int kPadding = 1;      // between glyphs, so filtering never bleeds
constexpr const char* kDefaultName = "DejaVuSans";
constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A blank page: white, so edges filter towards the glyph's own colour, not black.
constexpr Color32 kBlank{255, 255, 255, 0};

// Built on the first call, so registering from another static's initialiser works. std::less<>
// lets Find look up a string_view without making a string.
std::map<std::string, std::shared_ptr<Font>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    return fonts;
}

std::vector<std::shared_ptr<Font>>& fallbackList() {
    static std::vector<std::shared_ptr<Font>> fonts;
    return fonts;
}

}  // namespace

// One open face and what was made from it. It lives in a std::map node and its glyphs in an
// unordered_map, so pointers and references to either survive later insertions.
struct Font::SizeFace {
    TTF_Font* font = nullptr;
    Metrics metrics;
    std::unordered_map<char32_t, Glyph> glyphs;
    bool digitsMade = false;
};

struct Font::Impl {
    std::vector<std::uint8_t> bytes;  // SDL_ttf reads from them for as long as a face is open
    std::map<int, SizeFace> faces;
    ~Impl() {
        // Faces close before TTF_Quit, and the bytes they read from go last, since members are
        // destroyed after this body. TTF_Quit pairs with the TTF_Init in FromBytes, which SDL_ttf
        // counts, so other fonts keep the library running.
        for (auto& [size, face] : faces)
            if (face.font) TTF_CloseFont(face.font);
        TTF_Quit();
    }
};

Font::Font(std::string name, std::unique_ptr<Impl> impl) : name_(std::move(name)), impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, because unique_ptr needs its full type to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    if (TTF_Init() != 0) {
        Log::Error("Font \"" + name + "\": the font library cannot start: " + TTF_GetError());
        return nullptr;
    }
    // Made only after TTF_Init succeeded, because its destructor calls TTF_Quit.
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // A trial face at one size tells whether these bytes are a font at all.
    SDL_RWops* rw = SDL_RWFromConstMem(impl->bytes.data(), static_cast<int>(impl->bytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the face or on failure; the bytes
    // stay ours.
    TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
    if (!probe) {
        Log::Error("Font \"" + name + "\" is not a readable font: " + TTF_GetError());
        return nullptr;  // impl's destructor balances TTF_Init
    }
    // The trial face is kept as the 16-pixel one. Its metrics are still zero here, and Face fills
    // them on first use.
    impl->faces[16].font = probe;
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(impl)));
}

std::shared_ptr<Font> Font::FromFile(std::string name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font \"" + name + "\": cannot read " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(name), std::move(bytes));
}

void Font::Register(std::shared_ptr<Font> font) {
    // A font already held under the name is replaced; null is ignored. std::move is just a cast,
    // so font->name() is still readable when the key is formed.
    if (font) registry()[font->name()] = std::move(font);
}

std::shared_ptr<Font> Font::Find(std::string_view name) {
    auto& fonts = registry();
    if (auto it = fonts.find(name); it != fonts.end()) return it->second;
    if (name == kDefaultName) return defaultFont();
    return nullptr;
}

std::shared_ptr<Font> Font::defaultFont() {
    auto& fonts = registry();
    // Looked up before `tried`, so a font registered under the default name is found even after a
    // failed load.
    if (auto it = fonts.find(kDefaultName); it != fonts.end()) return it->second;
    static bool tried = false;  // one attempt, one message
    if (tried) return nullptr;
    tried = true;
    auto font = FromFile(kDefaultName, kDefaultPath);
    if (!font) {
        Log::Error("Text cannot be drawn: DejaVu Sans is not installed (package fonts-dejavu-core)");
        return nullptr;
    }
    fonts[kDefaultName] = font;
    return font;
}

void Font::SetFallbacks(std::vector<std::shared_ptr<Font>> fonts) {
    // GetGlyph dereferences each entry unchecked, so nulls must go here.
    std::erase(fonts, nullptr);
    fallbackList() = std::move(fonts);
}

const std::vector<std::shared_ptr<Font>>& Font::fallbacks() {
    return fallbackList();
}

bool Font::Provides(char32_t character) {
    // Size 16 is already open since FromBytes, so asking costs no new face.
    SizeFace* face = Face(16);
    return face && TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(character));
}

// Finds or opens the face for a size, clamped to 1..1000, so 0 shares the face of 1. Null means it
// could not be opened.
Font::SizeFace* Font::Face(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    SizeFace& face = impl_->faces[pixelSize];
    if (!face.font) {
        SDL_RWops* rw = SDL_RWFromConstMem(impl_->bytes.data(), static_cast<int>(impl_->bytes.size()));
        face.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!face.font) {
            // Dropping the entry keeps null faces out of the map, and the next call tries again.
            // `face` dangles from here on.
            impl_->faces.erase(pixelSize);
            return nullptr;
        }
    }
    if (face.metrics.lineHeight == 0) {
        face.metrics.ascent = static_cast<float>(TTF_FontAscent(face.font));
        face.metrics.descent = static_cast<float>(TTF_FontDescent(face.font));
        face.metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(face.font));
    }
    return &face;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    SizeFace* face = Face(pixelSize);
    return face ? face->metrics : Metrics{};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    SizeFace* face = Face(pixelSize);
    if (!face) return 0;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(face->font, static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

// Shelf packing: glyphs go left to right, and a new shelf starts above the tallest one so far. On
// a fresh page a 10x12 glyph lands at (1, 1), the next at x = 12, and the following shelf starts
// at y = 14. False means the glyph with its padding exceeds a page.
bool Font::Pack(int width, int height, int& page, int& x, int& y) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    if (pages_.empty() || packX_ + w > kPageSize) {
        packX_ = kPadding;
        packY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    // Also reached when a glyph fits the shelf's width but is too tall for the rows left. The old
    // page is not packed again, as the position describes the last page.
    if (pages_.empty() || packY_ + h > kPageSize) {
        auto texture = Texture::Create(kPageSize, kPageSize, kBlank);
        texture->SetName(name_ + " glyphs " + std::to_string(pages_.size()));
        pages_.push_back(std::move(texture));
        packX_ = kPadding;
        packY_ = kPadding;
        shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = packX_;
    y = packY_;
    packX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t character, int pixelSize) {
    static const Glyph none;
    SizeFace* face = Face(pixelSize);
    if (!face) return none;
    if (auto it = face->glyphs.find(character); it != face->glyphs.end()) return it->second;
    // A size's first glyph brings the digits with it: a number that changes on screen (a height, a
    // speed) then draws a new digit without making a glyph mid-flight.
    if (!face->digitsMade) {
        // Set before the loop, since GetGlyph calls itself for each digit and would otherwise
        // recurse without end.
        face->digitsMade = true;
        for (const char32_t digit : U"0123456789.,-")
            if (digit != U'\0' && digit != character) GetGlyph(digit, pixelSize);
        if (auto it = face->glyphs.find(character); it != face->glyphs.end()) return it->second;
    }

    // Cached before rendering, so the early returns below leave a blank entry that later calls get
    // back without another attempt.
    Glyph& glyph = face->glyphs[character];
    Uint32 code = static_cast<Uint32>(character);
    // The face the glyph is drawn from: this font's, or the first fallback's that has the character.
    SizeFace* source = face;
    if (!TTF_GlyphIsProvided32(face->font, code)) {
        source = nullptr;
        // The first fallback in list order wins. This font is skipped because its own face has
        // just been asked.
        for (const std::shared_ptr<Font>& other : fallbackList()) {
            if (other.get() == this) continue;
            SizeFace* candidate = other->Face(pixelSize);
            if (candidate && TTF_GlyphIsProvided32(candidate->font, code)) {
                source = candidate;
                break;
            }
        }
        if (!source) {
            // Nobody has the character, so this font draws U+FFFD, or a question mark without it.
            // The result is cached under the character asked for.
            source = face;
            glyph.missing = true;
            code = TTF_GlyphIsProvided32(face->font, 0xFFFD) ? 0xFFFD : static_cast<Uint32>('?');
        }
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(source->font, code, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    glyph.advance = static_cast<float>(advance);

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(source->font, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    // SDL_ttf's surfaces come in its own format with padded rows; ours are tight RGBA.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;

    // Only the covered box goes into the atlas.
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    // Starts as an inverted box. If no texel is covered, as for a space, bottom stays -1 and the
    // glyph keeps its advance but takes no atlas room.
    int top = rgba->h, bottom = -1, left = rgba->w, right = -1;
    for (int row = 0; row < rgba->h; ++row)
        for (int col = 0; col < rgba->w; ++col)
            if (bytes[row * rgba->pitch + col * 4 + 3] != 0) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, col);
                right = std::max(right, col);
            }
    int page = 0, px = 0, py = 0;
    if (bottom >= 0 && Pack(right - left + 1, bottom - top + 1, page, px, py)) {
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        std::vector<Color32> block(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int row = 0; row < h; ++row)  // atlas rows run bottom-up, surface rows top-down
            for (int col = 0; col < w; ++col) {
                const std::uint8_t* p = bytes + (top + row) * rgba->pitch + (left + col) * 4;
                // With w = 8 and h = 12, surface row 0, column 3 goes to index 11 * 8 + 3 = 91, in
                // the block's last row.
                block[static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w) + static_cast<size_t>(col)] =
                    {255, 255, 255, p[3]};
            }
        Texture& texture = *pages_[static_cast<size_t>(page)];
        texture.SetPixelBlock(px, py, w, h, block);
        texture.Apply();
        const float size = static_cast<float>(kPageSize);
        // Set last of all steps that can fail, so a glyph too big for a page stays undrawn with
        // its advance intact.
        glyph.drawn = true;
        glyph.page = page;
        glyph.uv = {px / size, py / size, w / size, h / size};
        // The surface starts at the pen, moved right by any overhang to the left, with the baseline
        // `ascent` rows below its top.
        glyph.left = static_cast<float>(left + std::min(minX, 0));
        glyph.width = static_cast<float>(w);
        glyph.height = static_cast<float>(h);
        // Uses the ascent of the face that drew it, which may be a fallback's. With ascent 30, a
        // lowest covered row of 29 gives 0, on the baseline, and row 36 gives -7, below it.
        glyph.bottom = source->metrics.ascent - static_cast<float>(bottom + 1);
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

}  // namespace engine
