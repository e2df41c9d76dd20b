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
CFLAGS =  -mz5  -DDEBUG -DVERSION=2 -DF_CPU=20000000UL  -I".\inc" -I"C:\sdk\include" -I"C:\Vexa\mcore-elf\include" -ffunction-sections  -gdwarf-2 -O2 -std=gnu99 -mbig-endian -funsigned-char  -Wall -Wstrict-prototypes -c -MD -Wa,-adhlns=$(@:.o=.lst)

##Assembly specific flags.
ASFLAGS =  -EB -mz5  -DASM  -I".\inc" -g -gstabs --noexecstack -W -adhlns=$(@:.o=.lst)

##Linker flags.
LDFLAGS = -T ".\demo.ld" -EB -Map=$(PROJECT).map --cref 

##Linker flags after the objects: libraries and their folders.
LDLIBS =  -L "C:\Vexa\lib\gcc\mcore-elf\4.6.0\big" -L "C:\Vexa\mcore-elf\lib\big" -lc -lm -lgcc

##production flags for HEX/BIN file.
FLASH_FLAGS =  -O ihex -R .eeprom 
EEPROM_FLAGS =  -j .eeprom --set-section-flags=.eeprom="alloc,load" --change-section-lma .eeprom=0 --no-change-warnings -O ihex 

## Objects that must be built in order to link.
OBJ =  .\src\main.o .\src\board.o .\src\start.o .\src\util.o .\boot\vectors.o

## Dependency files that the compiler writes beside the objects.
DEP =  .\src\main.d .\src\board.d .\src\util.d

## Listings that the compiler and the assembler write beside the objects.
LST =  .\src\main.lst .\src\board.lst .\src\start.lst .\src\util.lst .\boot\vectors.lst

## The objects and the user's objects, in the order in which they are linked.
LINKLIST =  .\src\main.o .\src\board.o .\src\start.o .\lib\libdrv.a .\obj\crc.o .\src\util.o .\boot\vectors.o

##Build
all : $(TARGET) $(PROJECT).hex $(PROJECT).eep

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

%.hex: $(TARGET)
	$(ENV)\mcore-elf-objcopy  $(FLASH_FLAGS)  $< $@

%.eep: $(TARGET)
	-$(ENV)\mcore-elf-objcopy  $(EEPROM_FLAGS)  $< $@ || exit 0 

size: ${TARGET}
	@echo
	@$(ENV)\mcore-elf-size -B ${TARGET}

##clean
.PHONY: clean
clean:
	-rm -f $(OBJ) $(DEP) $(LST) $(TARGET) $(PROJECT).hex $(PROJECT).eep $(PROJECT).map

## Other dependencies
-include $(DEP)
