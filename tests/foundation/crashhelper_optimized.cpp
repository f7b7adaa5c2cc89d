// The crash helper's optimised part (built with -O2, see CMakeLists.txt): parameters live in registers, or nowhere
// once a call has taken their register.

__attribute__((noinline)) void Touch(int* pointer) {
    asm volatile("" : : "r"(pointer) : "memory");
}

__attribute__((noinline)) void StoreOptimized(int unused, int* target) {
    Touch(target);
    *target = 1;
}
