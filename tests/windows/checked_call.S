/* int checked_call(void *fn, const void *args, int nbytes), cdecl.
   Copies nbytes of arguments onto the stack as a caller would push them,
   calls fn, and returns how many of those bytes fn removed on return: all
   of them for __stdcall, none for __cdecl. The stack is restored either
   way, so a wrong convention is reported rather than crashing the host. */
        .text
        .globl  _checked_call
_checked_call:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    16(%ebp), %ecx
        subl    %ecx, %esp
        movl    %esp, %edi
        movl    12(%ebp), %esi
        cld
        rep movsb
        movl    %esp, %ebx          /* callee-saved: the stack before the call */
        call    *8(%ebp)
        movl    %esp, %eax
        subl    %ebx, %eax
        leal    -12(%ebp), %esp
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret
