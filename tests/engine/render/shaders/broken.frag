// Test material that must fail to compile.
void main() {
    frag_color = vec4(undefined_value, 1.0);
}
