##############################################################################################
##Makefile for Project demo ,create by Lodestar IDE for VEXA GCC buildtools.
##############################################################################################

##Project Information.
PROJECT = demo
MCU = vx300
TARGET = demo.elf
OUTPUT = .\Debug

##BuildTools Information.
CC = C:\Vexa\bin\mcore-elf-gcc.exe
AS = C:\Vexa\bin\mcore-elf-as.exe
LD = C:\Vexa\bin\mcore-elf-ld.exe
ENV = C:\Vexa\bin

## List C source files here.
SRC =  .\src\main.c .\src\board.cpp .\src\util.c

## List Assembler source files here.
ASRC =  .\src\start.S .\boot\vectors.S

## Objects explicitly added by the user.
LINKONLYOBJECTS =  .\lib\libdrv.a .\obj\crc.o

##Compile options for all C compilation units.
CFLAGS =  -I"C:\Vexa\mcore-elf\include" -gdwarf-2 -O0 -mbig-endian  -Wall -c -MD

##Assembly specific flags.
ASFLAGS =  -EB -g -gstabs --noexecstack -adhlns=$(@:.o=.lst)

##Linker flags.
LDFLAGS =  -Ttext 0x00000000 -Tdata 0x20000000  -EB -Map=$(PROJECT).map --cref 

##Linker flags after the objects: libraries and their folders.
LDLIBS =  -L "C:\Vexa\lib\gcc\mcore-elf\4.6.0\big" -L "C:\Vexa\mcore-elf\lib\big" -lgcc

##production flags for HEX/BIN file.
FLASH_FLAGS =  
EEPROM_FLAGS =  

## Objects that must be built in order to link.
OBJ =  .\src\main.o .\src\board.o .\src\start.o .\src\util.o .\boot\vectors.o

## Dependency files that the compiler writes beside the objects.
DEP =  .\src\main.d .\src\board.d .\src\util.d

## Listings that the compiler and the assembler write beside the objects.
LST =  .\src\start.lst .\boot\vectors.lst

## The objects and the user's objects, in the order in which they are linked.
LINKLIST =  .\src\main.o .\src\board.o .\src\start.o .\lib\libdrv.a .\obj\crc.o .\src\util.o .\boot\vectors.o

##Build
all : $(TARGET)

##Compiler
%.o : %.c
	$(CC) -c $(CFLAGS) $< -o $@ 

%.o : %.S
	$(AS) -c $(ASFLAGS) $< -o $@

%.o : %.s
	$(AS) -c $(ASFLAGS) $< -o $@

%.o : %.cpp
	$(CC) -c $(CFLAGS) $< -o $@ 

##link
$(TARGET): $(OBJ) $(LINKONLYOBJECTS)
	$(LD) $(LDFLAGS) $(LINKLIST) $(LDLIBS) -o $(TARGET)
	@echo
	@$(ENV)\mcore-elf-size -B ${TARGET}

size: ${TARGET}
	@echo
	@$(ENV)\mcore-elf-size -B ${TARGET}

##clean
.PHONY: clean
clean:
	-rm -f $(OBJ) $(DEP) $(LST) $(TARGET) $(PROJECT).map

## Other dependencies
-include $(DEP)
