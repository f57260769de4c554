// The benchmark's baseline: a bare SDL2 + OpenGL program that draws, in a window of the given size,
// the given number of textured quads per frame (one buffer, one texture, one draw call), without
// vertical sync, and prints a line in the probe's own terms after a warm-up.
// Usage: kelvo_quad_baseline <quads> <width> <height> [seconds=10] [warmup=2]

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Needs a current GL context, so main calls it only once SDL_GL_CreateContext has succeeded. On a
// compile error it prints at most 511 characters of the driver's log to stderr.
GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "sombreador: %s\n", log);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "uso: %s <quads> <ancho> <alto> [segundos] [calentamiento]\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text that is not a number; raising that to 1 keeps the vertex and index
    // vectors from being empty.
    const int quads = std::max(1, std::atoi(argv[1]));
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const double seconds = argc > 4 ? std::atof(argv[4]) : 10.0;
    const double warmup = argc > 5 ? std::atof(argv[5]) : 2.0;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* win = SDL_CreateWindow("base", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    // A failed window leaves the context null too, so the one check below covers both failures.
    SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    // Acts on the current context, so it has to follow its creation. With vertical sync on, the
    // swap would wait for the display and cap the measured rate.
    SDL_GL_SetSwapInterval(0);

    const char* vs =
        "#version 330 core\nlayout(location=0) in vec2 p; layout(location=1) in vec2 uv; out vec2 v;\n"
        "void main(){ v = uv; gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fs =
        "#version 330 core\nin vec2 v; uniform sampler2D t; out vec4 o;\n"
        "void main(){ o = texture(t, v) * vec4(1.0, 1.0, 1.0, 0.9); }\n";
    GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);

    // Quads of 32 x 32 pixels scattered over the window, rebuilt each frame as a sprite batch is.
    std::vector<float> verts(static_cast<size_t>(quads) * 16);
    std::vector<unsigned> idx(static_cast<size_t>(quads) * 6);
    // Two triangles share the diagonal of each quad: quad 2 has b = 8 and gives 8, 9, 10 and 8,
    // 10, 11. The indices never change, so they are uploaded once.
    for (int q = 0; q < quads; ++q) {
        const unsigned b = static_cast<unsigned>(q) * 4;
        const unsigned i[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(i, i + 6, idx.begin() + q * 6);
    }
    GLuint vao = 0, vbo = 0, ibo = 0, tex = 0;
    glGenVertexArrays(1, &vao);
    // Bound before the index buffer and the attributes, because the vertex array object records
    // both; the core profile also needs one bound to draw.
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // A vertex is four floats, 16 bytes: position at offset 0, texture coordinates at 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    std::vector<unsigned char> pixels(64 * 64 * 4);
    for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<unsigned char>((k * 37) & 0xff);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default minifying filter expects mipmaps, and only level 0 is uploaded; without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);

    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 t0 = SDL_GetPerformanceCounter();
    Uint64 last = t0;
    double counted = 0.0, worst = 0.0, window_time = 0.0, min_window_fps = -1.0;
    int frames = 0, window_frames = 0;
    bool running = true;
    unsigned frame_no = 0;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        // Clip space is 2 units across, so 32 pixels are 64 / width: 0.1 in a window 640 wide.
        const float sx = 64.0f / static_cast<float>(width), sy = 64.0f / static_cast<float>(height);
        for (int q = 0; q < quads; ++q) {
            // Unsigned overflow wraps, which the hash relies on. For q = 0 in frame 1, h is 40503,
            // so x = 503 / 500 - 1 = 0.006 and y = 39 / 500 - 1 = -0.922.
            const unsigned h = (static_cast<unsigned>(q) * 2654435761u + frame_no * 40503u);
            const float x = static_cast<float>(h % 1000) / 500.0f - 1.0f;
            const float y = static_cast<float>((h >> 10) % 1000) / 500.0f - 1.0f;
            float* v = &verts[static_cast<size_t>(q) * 16];
            const float quad[16] = {x, y, 0, 0, x + sx, y, 1, 0, x + sx, y + sy, 1, 1, x, y + sy, 0, 1};
            std::copy(quad, quad + 16, v);
        }
        ++frame_no;
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(prog);
        // Gives the buffer a new store each frame, so the driver need not wait for a draw still
        // reading the old one. The attribute pointers stay valid because the buffer's name is the
        // same.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
        SDL_GL_SwapWindow(win);

        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from swap to swap, so it includes event polling and rebuilding the vertices on
        // the CPU.
        const double dt = static_cast<double>(now - last) / freq;
        last = now;
        // `last` is already updated here, so the first counted frame carries none of the warm-up.
        if (static_cast<double>(now - t0) / freq < warmup) continue;
        counted += dt;
        ++frames;
        worst = std::max(worst, dt * 1000.0);
        window_time += dt;
        ++window_frames;
        // A window closes on the first frame that reaches one second, hence the division by its
        // real length: 61 frames in 1.016 s give about 60.0 fps.
        if (window_time >= 1.0) {
            const double f = window_frames / window_time;
            min_window_fps = min_window_fps < 0.0 ? f : std::min(min_window_fps, f);
            window_time = 0.0;
            window_frames = 0;
        }
        if (counted >= seconds) running = false;
    }
    // The floor avoids dividing by zero when the window is closed during the warm-up.
    const double avg = frames / std::max(counted, 0.001);
    // If no one-second window was completed, the average stands in for the minimum.
    std::printf(
        "BASELINE result: quads=%d window=(%d, %d) seconds=%.1f frames=%d avg_fps=%.1f min_fps_1s_window=%.1f "
        "worst_frame_ms=%.1f\n",
        quads, width, height, counted, frames, avg, min_window_fps < 0.0 ? avg : min_window_fps, worst);
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
