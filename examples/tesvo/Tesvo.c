/*
 * Tesvo.c  --  C 语言标志符的命名规则
 *
 * 先显示常量和变量命名的四条规则, 然后逐个读入学员键入的单词,
 * 说出它是否合法, 不合法时违反了哪一条规则.
 * 键入以 Q (或 q) 开头的单词结束程序.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>
#include <conio.h>

/* Prints four naming rules, then reads one word per round and prints the word with a verdict until
   the input ends or a word starts with Q. IsLegal tests in a fixed order, first character,
   remaining characters, keyword table, function table, and the first test that fails decides the
   message. Both functions draw their text from ErrorMessages, so the rules listed at the start are
   the very strings given as verdicts. */
int MaxWordLen = 32;            /* 每个单词缓冲区的字节数, 含结尾的 '\0' */

char *ErrorMessages[6] = {
    "无错误！",
    "1  首字符只能是字母或下划线！",
    "2  常、变量只能由字母、下划线和数字构成！",
    "3  常、变量标识不能用Ｃ语言关键字！",
    "4  常、变量标识不能用Ｃ语言函数！",
    "内存不够！"
};

/* 检查一个单词, 返回 ErrorMessages 中的一条 */
char *IsLegal(char *CheckWord)
{
    /* C 语言的保留字, 以及预处理程序用的字 */
    static const char *KeyWords[44] = {
        "auto", "break", "case", "char", "continue", "const", "default",
        "do", "double", "else", "enum", "extern", "float", "for", "goto",
        "if", "int", "long", "noalias", "register", "return", "short",
        "signed", "sizeof", "static", "struct", "switch", "typedef",
        "union", "unsigned", "void", "volatile", "while", "defined",
        "define", "undef", "include", "ifdef", "ifndef", "endif", "line",
        "error", "elif", "pragma"
    };
    /* 库函数的名字 (还有几个别的字) */
    static const char *Functions[69] = {
        "close", "creat", "eof", "fclose", "fcloseall", "feof", "fopen",
        "ferror", "fgetchar", "fgets", "fprintf", "fputc", "fputchar",
        "fseek", "get", "putch", "putc", "printf", "open", "putchar",
        "puts", "read", "scanf", "abs", "acos", "asin", "math", "atan",
        "atan2", "atof", "atoi", "atol", "ceil", "dos", "cosh", "ecvt",
        "exp", "fabs", "floor", "fmod", "frexp", "itoa", "labs", "ldexp",
        "log", "log10", "modf", "pow", "rand", "sin", "sqrt", "srand",
        "strtod", "strlol", "tan", "tanh", "ultoa", "memset", "strcpy",
        "struct", "strchr", "strcmp", "calloc", "isalnum", "isalpha",
        "toascii", "tolower", "tollpper", "exit"
    };
    char *Others = "_";         /* 字母和数字以外唯一可用的字符 */
    char *WordTemp;
    register int i;
    register int WordLength;

    /* 只是为了确认还有内存可用 */
    WordTemp = malloc(MaxWordLen);
    if (WordTemp == NULL)
        return ErrorMessages[5];

    /* An empty string has length 0 but never reaches the loops: its '\0' is neither a letter nor
       '_', so rule 1 answers. */
    WordLength = strlen(CheckWord);

    /* 汉字的字节 (0x80 以上) 既不是字母也不是数字; 先转成 unsigned char 再判断 */
    if (!isalpha((unsigned char)CheckWord[0]) && CheckWord[0] != Others[0]) {
        free(WordTemp);
        return ErrorMessages[1];
    }

    for (i = 0; i < WordLength; i++)
        if (!isalnum((unsigned char)CheckWord[i]) && CheckWord[i] != Others[0]) {
            free(WordTemp);
            return ErrorMessages[2];
        }

    /* 关键字在前: struct 两个表里都有, 算作关键字 */
    for (i = 0; i < 44; i++)
        if (strcmp(CheckWord, KeyWords[i]) == 0) {
            free(WordTemp);
            return ErrorMessages[3];
        }

    /* strcmp minds the case: "printf" breaks rule 4, while "Printf" passes both tables. */
    for (i = 0; i < 69; i++)
        if (strcmp(CheckWord, Functions[i]) == 0) {
            free(WordTemp);
            return ErrorMessages[4];
        }

    free(WordTemp);
    return ErrorMessages[0];
}

void main(void)
{
    char *Prompt;
    char *Tesvo;
    register int i;

    Prompt = "C语言标志符的命名要遵守以下原则:";
    /* The %31s below counts on these 32 bytes, so MaxWordLen and that width must change together. */
    Tesvo = malloc(MaxWordLen);
    if (Tesvo == NULL)
        return;

    clrscr();
    puts(Prompt);
    /* Entries 0 and 5 are left out: they are the success text and the memory message, not rules. */
    for (i = 1; i <= 4; i++)
        puts(ErrorMessages[i]);
    puts("");

    for (;;) {
        printf("\n\n请输入一个标志符(Q退出) :");
        /* 最多读 31 个字符, 留一个字节给 '\0'; 输入结束时也退出 */
        if (scanf("%31s", Tesvo) != 1)
            break;
        /* 太长的单词, 31 个字符以后的部分丢掉 (到下一个空白字符为止) */
        scanf("%*[^ \t\n\v\f\r]");
        /* Only the first letter counts, so "quit" or "Queue" also ends the program instead of
           being checked. */
        if (toupper((unsigned char)Tesvo[0]) == 'Q')
            break;
        /* IsLegal returns a pointer into ErrorMessages, so there is nothing to free here. */
        printf("\n%s   %s", Tesvo, IsLegal(Tesvo));
    }

    free(Tesvo);
}
