/* Calls fn with the stack pointer at the call `offset` bytes below a
   64-byte boundary, so that a host's worst legal stack -- 4-byte aligned
   for a 32-bit stdcall caller, 16 for the x64 convention -- is tried on
   every copy of MT and MTinv, whatever alignment the host's own stack
   happens to have.
   32-bit: void misaligned_call(void *fn, const void *args, int nbytes, int offset), cdecl:
           the arguments copied onto the stack as a stdcall caller pushes them.
   64-bit: void misaligned_call(void *fn, const unsigned long long args[7], unsigned long long offset):
           MT's and MTinv's arguments in their slots (the first two doubles
           in xmm0 and xmm1, the pointers in r8 and r9, the rest on the
           stack above the 32-byte home area). */
        .text
#if defined(__x86_64__)
        .globl  misaligned_call
misaligned_call:
        pushq   %rbp
        movq    %rsp, %rbp
        andq    $-64, %rsp
        subq    $128, %rsp
        subq    %r8, %rsp
        movq    %rcx, %rax
        movq    %rdx, %r10
        movsd   0(%r10), %xmm0
        movsd   8(%r10), %xmm1
        movq    16(%r10), %r8
        movq    24(%r10), %r9
        movq    32(%r10), %r11
        movq    %r11, 32(%rsp)
        movq    40(%r10), %r11
        movq    %r11, 40(%rsp)
        movq    48(%r10), %r11
        movq    %r11, 48(%rsp)
        callq   *%rax
        movq    %rbp, %rsp
        popq    %rbp
        retq
#else
        .globl  _misaligned_call
_misaligned_call:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        andl    $-64, %esp
        subl    $128, %esp
        subl    20(%ebp), %esp
        movl    16(%ebp), %ecx
        movl    %esp, %edi
        movl    12(%ebp), %esi
        cld
        rep movsb
        call    *8(%ebp)
        leal    -12(%ebp), %esp
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret
#endif
